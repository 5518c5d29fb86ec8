import { useContext } from 'react';
import { cleanCardName } from '../../core/focus/cardText';
import { FocusContext } from '../../core/focus/focusController';
import './focusPill.css';

/**
 * The running focus session in the top bar; opens its panel. Absent while no session runs, and
 * where no focus controller is around the stage.
 */
export function FocusPill() {
  const focus = useContext(FocusContext);
  if (!focus?.hunt) return null;
  return (
    <button
      type="button"
      className={focus.expired ? 'hunt-pill is-over' : 'hunt-pill'}
      title="Sessão de foco em curso: abrir o painel"
      onClick={focus.openPanel}
    >
      <span className="hunt-pill-tag">FOCO</span>
      <span className="hunt-pill-name hide-sm">{cleanCardName(focus.hunt.cardName)}</span>
      <span className="hunt-pill-clock">{focus.clock}</span>
    </button>
  );
}
