import { useState } from 'react';
import type { SuggestedRoutine } from '../../core/api/areas/routines';
import { Chip } from '../../core/game/GameChip';
import { recurrenceLabel } from '../../core/game/routineLabels';
import { RoutinesTexts } from './routinesTexts';

interface SuggestionCardProps {
  suggestion: SuggestedRoutine;
  approving: boolean;
  onFeedback(): void;
  onApprove(): void;
  onDiscard(): void;
}

export function SuggestionCard({ suggestion, approving, onFeedback, onApprove, onDiscard }: SuggestionCardProps) {
  const [expanded, setExpanded] = useState(false);
  return (
    <article className="routine-card is-suggestion">
      <header className="routine-card-head">
        <button type="button" className="routine-card-title link-btn" aria-expanded={expanded} onClick={() => setExpanded((open) => !open)}>
          {suggestion.title}
        </button>
        <Chip label={recurrenceLabel(suggestion.recurrence)} tone="plain" />
      </header>
      <p className={expanded ? 'routine-desc' : 'routine-desc is-clamped'}>{suggestion.description}</p>
      {expanded && (
        <dl className="routine-facts">
          <dt>{RoutinesTexts.perDay}</dt>
          <dd>{suggestion.objective_per_day || RoutinesTexts.empty}</dd>
          <dt>{RoutinesTexts.template}</dt>
          <dd>{`(${suggestion.card_difficulty ?? RoutinesTexts.empty}) ${suggestion.card_name_template ?? ''}`}</dd>
          <dt>{RoutinesTexts.labels}</dt>
          <dd>{suggestion.card_labels?.length ? suggestion.card_labels.join(', ') : RoutinesTexts.empty}</dd>
          <dt>{RoutinesTexts.duration}</dt>
          <dd>{RoutinesTexts.durationDays(suggestion.duration_days)}</dd>
        </dl>
      )}
      <div className="routine-actions">
        <button type="button" className="n-btn" onClick={onFeedback}>
          {RoutinesTexts.giveFeedback}
        </button>
        <button type="button" className="n-btn is-primary" disabled={approving} onClick={onApprove}>
          {RoutinesTexts.approve}
        </button>
        <button type="button" className="link-btn" onClick={onDiscard}>
          {RoutinesTexts.discard}
        </button>
      </div>
    </article>
  );
}
