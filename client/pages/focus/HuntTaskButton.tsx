import { cardPoints, cleanCardName } from '../../core/focus/cardText';
import { deadlineUrgency } from '../../core/focus/deadlineUrgency';
import type { HuntTask } from './huntList';

const SHOWN_LABELS = 3;

/** One open task of the list: its chips in a row, then its cleaned name. */
export function HuntTaskButton({ task, now, onPick }: { task: HuntTask; now: Date; onPick(task: HuntTask): void }) {
  const name = task.name ?? '';
  const points = cardPoints(name);
  const minutes = task.minutes_logged ?? 0;
  const deadline = deadlineUrgency(task.due, now);
  const classes = ['hunt-task', task.listKey === 'doing' && 'is-doing', deadline?.urgency === 'overdue' && 'is-overdue'];
  return (
    <button type="button" className={classes.filter(Boolean).join(' ')} onClick={() => onPick(task)}>
      <span className="hunt-task-chips">
        <span className={task.listKey === 'doing' ? 'n-chip n-chip-accent' : 'n-chip'}>{task.list_name}</span>
        {points !== null && <span className="n-chip">{points} pts</span>}
        {minutes > 0 && <span className="n-chip">{minutes}min</span>}
        {deadline && (
          <span className={`n-chip deadline-chip is-${deadline.urgency}`} title={`Prazo: ${deadline.dateText}`}>
            {deadline.urgency === 'overdue' ? 'Venceu ' : 'Prazo '}
            {deadline.relativeText} · {deadline.dateText}
          </span>
        )}
        {(task.labels ?? []).slice(0, SHOWN_LABELS).map((label) => (
          <span key={label} className="n-chip">
            {label}
          </span>
        ))}
      </span>
      <span className="hunt-task-name">{cleanCardName(name)}</span>
    </button>
  );
}
