import type { GenerationView } from './generation/lessonGeneration';
import { CANCEL_LABEL, progressCard, RETRY_LABEL } from './generation/progressCard';

export interface ProgressCardProps {
  generation: GenerationView;
  onRetry(): void;
  onCancel(): void;
}

/** How the lesson being written is going; hidden when nothing is being written or went wrong. */
export function ProgressCard({ generation, onRetry, onCancel }: ProgressCardProps) {
  const card = progressCard(generation);
  if (card === null) return null;
  return (
    <section
      className={`study-card study-progress${card.failed ? ' is-failed' : ''}`}
      role={card.failed ? 'alert' : 'status'}
      aria-live="polite"
      aria-busy={card.busy}
    >
      <p className="study-progress-heading">
        {card.busy && <span className="n-spinner" aria-hidden="true" />}
        {card.heading}
      </p>
      <p className="study-progress-body">{card.body}</p>
      {card.connectionError !== '' && <p className="study-progress-error">{card.connectionError}</p>}
      {card.cancellable && (
        <button type="button" className="n-btn n-btn-ghost" onClick={onCancel}>
          {CANCEL_LABEL}
        </button>
      )}
      {card.failed && (
        <button type="button" className="n-btn n-btn-primary" disabled={generation.starting} onClick={onRetry}>
          {RETRY_LABEL}
        </button>
      )}
    </section>
  );
}
