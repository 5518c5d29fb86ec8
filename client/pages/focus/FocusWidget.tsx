import { useEffect, useState } from 'react';
import type { PointerEvent } from 'react';
import { sendFocusWidgetAction } from '../../core/bridge/focusWidget';
import { reportNativeError } from '../../core/bridge/nativeError';
import { startWindowDrag } from '../../core/bridge/windowDrag';
import { cleanCardName } from '../../core/focus/cardText';
import { sessionTiming } from '../../core/focus/timing';
import { useWidgetSession } from './useWidgetSession';
import './focusWidget.css';

const ROOT_CLASS = 'focus-widget-window';
const PRIMARY_BUTTON = 0;

type WidgetAction = 'open' | 'seal' | 'abort' | 'hide';

/** Moves the window when the pill's own surface is dragged; its buttons keep their clicks. */
function dragWindow(event: PointerEvent) {
  if (event.button !== PRIMARY_BUTTON || (event.target as Element).closest('button')) return;
  startWindowDrag().catch(reportNativeError);
}

/**
 * The always-on-top widget window's only view: the running session as a pill with its clock and
 * progress, and buttons that the host hands to the main window. Everything shown is read from
 * storage, so it follows the main window within a second, or at once on a storage event.
 */
export function FocusWidget() {
  const { session, now } = useWidgetSession();
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    document.documentElement.classList.add(ROOT_CLASS);
    return () => document.documentElement.classList.remove(ROOT_CLASS);
  }, []);

  const send = (action: WidgetAction) => {
    setBusy(true);
    sendFocusWidgetAction(action)
      .catch(reportNativeError)
      .finally(() => setBusy(false));
  };

  if (session === null) {
    return (
      <main className="focus-widget">
        <div className="fw-pill is-idle" role="status" aria-label="Sem sessão de foco" onPointerDown={dragWindow}>
          <span className="fw-idle-text">Sem sessão de foco em curso</span>
          <button type="button" className="fw-round" aria-label="Fechar" title="Fechar" onClick={() => send('hide')}>
            ×
          </button>
        </div>
      </main>
    );
  }

  const timing = sessionTiming(session, now);
  const name = cleanCardName(session.cardName);
  return (
    <main className="focus-widget">
      <div
        className={timing.expired ? 'fw-pill is-over' : 'fw-pill'}
        role="status"
        aria-label={`Sessão de foco: ${name}, ${timing.clock}`}
        onPointerDown={dragWindow}
      >
        <span className="fw-icon" aria-hidden="true">
          {timing.expired ? '○' : '●'}
        </span>
        <span className="fw-label">{timing.expired ? 'EXPIROU' : 'FOCO'}</span>
        <button type="button" className="fw-name" title="Abrir o tevra nesta sessão" disabled={busy} onClick={() => send('open')}>
          {name}
        </button>
        <span className="fw-clock">{timing.clock}</span>
        <button
          type="button"
          className="fw-seal"
          title="Registrar o tempo desta sessão na tarefa"
          disabled={busy}
          onClick={() => send('seal')}
        >
          <span aria-hidden="true">✓</span> Registrar
        </button>
        <button
          type="button"
          className="fw-round"
          title="Cancelar a sessão (descarta o tempo)"
          aria-label="Cancelar a sessão de foco"
          disabled={busy}
          onClick={() => send('abort')}
        >
          ×
        </button>
        <span className="fw-progress" aria-hidden="true">
          <span className="fw-progress-fill" style={{ width: `${timing.progressPercent}%` }} />
        </span>
      </div>
    </main>
  );
}
