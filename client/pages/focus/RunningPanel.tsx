import { cleanCardName } from '../../core/focus/cardText';
import type { FocusController } from '../../core/focus/focusController';
import { FocusModal } from './FocusModal';

/** The running session: its card, plan, elapsed time and clock, with the ways to end it. */
export function RunningPanel({ focus }: { focus: FocusController }) {
  const { hunt, busy, expired } = focus;
  if (hunt === null) return null;
  return (
    <FocusModal label="Sessão de foco" busy={busy} onClose={focus.closePanel} className="focus-panel">
      <p className={expired ? 'n-kicker focus-kicker is-over' : 'n-kicker focus-kicker'}>
        {expired ? '[ FOCO EXPIRADA ]' : '[ FOCO EM CURSO ]'}
      </p>
      <h2 className="focus-card-name">{cleanCardName(hunt.cardName)}</h2>
      <p className="focus-plan">
        Plano: {hunt.plannedMinutes}min · Decorrido: {focus.elapsedMinutes}min
      </p>
      <p className={expired ? 'focus-clock is-over' : 'focus-clock'} role="timer">
        {focus.clock}
      </p>
      <div className="focus-panel-actions">
        <button type="button" className="n-btn n-btn-primary" disabled={busy} onClick={() => void focus.seal()}>
          Registrar tempo
        </button>
        <button type="button" className="n-btn n-btn-outline" disabled={busy} onClick={focus.studyWithMaster}>
          Estudar com o Assistente
        </button>
        <button type="button" className="n-btn n-btn-danger" disabled={busy} onClick={() => void focus.abort()}>
          Cancelar (descarta o tempo)
        </button>
      </div>
    </FocusModal>
  );
}
