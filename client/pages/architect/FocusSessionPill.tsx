import { useContext } from 'react';
import { cleanCardName } from '../../core/focus/cardText';
import { FocusContext } from '../../core/focus/focusController';
import { ArchitectTexts } from './architectTexts';

const FULL_PERCENT = 100;

/** The running focus session above the messages: how far it is, and the way to its panel. */
export function FocusSessionPill() {
  const focus = useContext(FocusContext);
  if (!focus?.hunt) return null;
  const planned = focus.hunt.plannedMinutes * 60;
  const percent = focus.expired || planned <= 0 ? FULL_PERCENT : Math.min(FULL_PERCENT, (focus.elapsedSeconds / planned) * FULL_PERCENT);
  return (
    <button
      type="button"
      className={`assistant-focus${focus.expired ? ' is-over' : ''}`}
      title={focus.expired ? ArchitectTexts.focusTitleExpired : ArchitectTexts.focusTitle}
      onClick={focus.openPanel}
    >
      <span className="n-kicker">{focus.expired ? ArchitectTexts.focusKickerExpired : ArchitectTexts.focusKicker}</span>
      <span className="assistant-focus-name">{cleanCardName(focus.hunt.cardName)}</span>
      <span className="assistant-focus-bar" aria-hidden="true">
        <span style={{ width: `${percent}%` }} />
      </span>
      <span className="assistant-focus-clock">{focus.clock}</span>
      <span className="n-chip">{ArchitectTexts.focusLog}</span>
    </button>
  );
}
