import { useEffect, useRef } from 'react';
import { DictationField } from '../../core/voice/DictationField';
import type { RecurringPanelState } from './useRecurringPanel';
import { RoutinesTexts } from './routinesTexts';

/** The modal that asks what to change in a suggestion; a click outside closes it unless refining. */
export function RefineDialog({ panel }: { panel: RecurringPanelState }) {
  const field = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    field.current?.querySelector('textarea')?.focus();
  }, []);
  if (panel.refining === null) return null;
  return (
    <div className="routine-backdrop" onClick={panel.closeRefine}>
      <div
        className="routine-dialog"
        role="dialog"
        aria-modal="true"
        aria-label={RoutinesTexts.refineKicker}
        onClick={(event) => event.stopPropagation()}
      >
        <p className="routine-kicker">{RoutinesTexts.refineKicker}</p>
        <h3>{panel.refining.title}</h3>
        <p>{RoutinesTexts.refineNote}</p>
        <div ref={field}>
          <DictationField
            rows={4}
            value={panel.feedback}
            placeholder={RoutinesTexts.refinePlaceholder}
            aria-label={RoutinesTexts.refinePlaceholder}
            onChange={(change) => panel.setFeedback(change.target.value)}
          />
        </div>
        <div className="routine-actions">
          <button
            type="button"
            className="n-btn is-primary"
            disabled={panel.refineBusy || panel.feedback === ''}
            onClick={() => void panel.refine()}
          >
            {RoutinesTexts.refine}
          </button>
          <button type="button" className="n-btn" disabled={panel.refineBusy} onClick={panel.closeRefine}>
            {RoutinesTexts.cancel}
          </button>
        </div>
      </div>
    </div>
  );
}
