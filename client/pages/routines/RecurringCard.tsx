import { useState } from 'react';
import type { RecurringQuest } from '../../core/game/gameRecords';
import { questProgress } from '../../core/game/quests';
import { Bar, Chip } from '../../core/game/GameChip';
import { recurrenceLabel, recurringStatusChip } from '../../core/game/routineLabels';
import { RoutinesTexts } from './routinesTexts';
import { UserText } from '../../core/text/userText';

interface RecurringCardProps {
  quest: RecurringQuest;
  busy: boolean;
  onStatus(status: string): void;
  onDelete(): void;
}

export function RecurringCard({ quest, busy, onStatus, onDelete }: RecurringCardProps) {
  const [expanded, setExpanded] = useState(false);
  const status = recurringStatusChip(quest.status);
  const total = quest.progress_total ?? 0;
  const percent = questProgress(quest) ?? 0;
  return (
    <article className="routine-card" data-quest={quest.id}>
      <header className="routine-card-head">
        <span className="routine-card-title"><UserText text={quest.title} /></span>
        <Chip label={status.label} tone={status.tone} />
        <Chip label={recurrenceLabel(quest.recurrence)} tone="plain" />
        <button
          type="button"
          className="link-btn routine-chevron"
          aria-expanded={expanded}
          aria-label={expanded ? RoutinesTexts.collapse : RoutinesTexts.expand}
          onClick={() => setExpanded((open) => !open)}
        >
          {expanded ? '▾' : '▸'}
        </button>
      </header>
      <p className={expanded ? 'routine-desc' : 'routine-desc is-clamped'}>{quest.description}</p>
      {expanded && (
        <dl className="routine-facts">
          <dt>{RoutinesTexts.perDay}</dt>
          <dd>{quest.objective_per_day || RoutinesTexts.empty}</dd>
          <dt>{RoutinesTexts.template}</dt>
          <dd>{`(${quest.card_difficulty ?? RoutinesTexts.empty}) ${quest.card_name_template ?? ''}`}</dd>
          <dt>{RoutinesTexts.labels}</dt>
          <dd>{quest.card_labels?.length ? quest.card_labels.join(', ') : RoutinesTexts.empty}</dd>
          <dt>{RoutinesTexts.period}</dt>
          <dd>{`${quest.start_date ?? RoutinesTexts.empty} → ${quest.end_date ?? RoutinesTexts.empty}`}</dd>
        </dl>
      )}
      <div className="routine-progress">
        <span>{RoutinesTexts.progress}</span>
        <span className="routine-progress-line">{RoutinesTexts.progressLine(quest.progress_current ?? 0, total, percent)}</span>
      </div>
      <Bar percent={percent} label={RoutinesTexts.progress} />
      <div className="routine-actions">
        {quest.status === 'ACTIVE' && (
          <>
            <button type="button" className="n-btn" disabled={busy} onClick={() => onStatus('PAUSED')}>
              {RoutinesTexts.pause}
            </button>
            <button type="button" className="n-btn" disabled={busy} onClick={() => onStatus('COMPLETED')}>
              {RoutinesTexts.complete}
            </button>
          </>
        )}
        {quest.status === 'PAUSED' && (
          <button type="button" className="n-btn" disabled={busy} onClick={() => onStatus('ACTIVE')}>
            {RoutinesTexts.resume}
          </button>
        )}
        <button type="button" className="n-btn is-danger" disabled={busy} onClick={onDelete}>
          {RoutinesTexts.remove}
        </button>
      </div>
    </article>
  );
}
