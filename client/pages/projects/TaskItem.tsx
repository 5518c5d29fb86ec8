import { FOCUS_BUTTON_TITLES, focusBlock, formatProjectMinutes, isDoneStatus, statusLabel } from './projectRules';
import type { ProjectTask } from './projectRules';
import { ProjectsTexts } from './projectsTexts';
import { UserText } from '../../core/text/userText';

/** One task of the project with its focus button. */
export function TaskItem({ task, onFocus }: { task: ProjectTask; onFocus(task: ProjectTask): void }) {
  const block = focusBlock(task);
  return (
    <li className="projects-task">
      <div>
        <strong className={isDoneStatus(task.status) ? 'muted' : undefined}><UserText text={task.title} /></strong>
        <p className="projects-task-facts">
          <span>{task.available ? statusLabel(task.status) : ProjectsTexts.unavailable}</span>
          <span>{task.minutes === undefined ? ProjectsTexts.noTime : ProjectsTexts.focusTime(formatProjectMinutes(task.minutes))}</span>
          {task.difficulty !== undefined && <span>{ProjectsTexts.difficulty(task.difficulty)}</span>}
        </p>
        {task.labels.length > 0 && (
          <ul className="projects-chips">
            {task.labels.map((label) => (
              <li key={label}>{label}</li>
            ))}
          </ul>
        )}
      </div>
      <button
        type="button"
        className="n-btn n-btn-ghost"
        aria-label={ProjectsTexts.focusButtonName(task.title)}
        title={FOCUS_BUTTON_TITLES[block ?? 'open']}
        disabled={block !== null}
        onClick={() => onFocus(task)}
      >
        {ProjectsTexts.focusButton}
      </button>
    </li>
  );
}
