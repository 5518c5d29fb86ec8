import { useCallback, useEffect, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { BrightspaceStatus } from '../../core/api/areas/chat';
import { ArchitectTexts } from './architectTexts';
import { SECURE_COOKIE, SESSION_COOKIE, cookieValue, sessionCookie } from './cookieValue';

const UNKNOWN: BrightspaceStatus = { configured: false, valid: false };

function Help() {
  return (
    <details className="lms-help">
      <summary>{ArchitectTexts.lmsHelp}</summary>
      <p>
        Com o AVA aberto: <b>F12 → Application → Cookies</b>. Copie o <b>valor</b> de cada cookie no campo correspondente (se
        vier com o nome junto, tudo bem: a UI limpa).
      </p>
      <p>
        A sessão dura <b>minutos</b>: cole e faça o pedido em seguida. É credencial da universidade: descarte ao terminar.
      </p>
    </details>
  );
}

/**
 * The university learning environment's session for the assistant's study tools. The pasted
 * values are the user's university credentials: they go to the API server and are kept nowhere
 * on the device, not even in this view once it is closed.
 */
export function BrightspaceBox() {
  const [status, setStatus] = useState<BrightspaceStatus | null>(null);
  const [formOpen, setFormOpen] = useState(false);
  const [session, setSession] = useState('');
  const [secure, setSecure] = useState('');
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState('');

  const reload = useCallback(() => {
    api.brightspaceStatus().then(
      (answer) => setStatus(answer ?? UNKNOWN),
      () => setStatus(UNKNOWN),
    );
  }, []);
  useEffect(reload, [reload]);

  const close = () => {
    setFormOpen(false);
    setSession('');
    setSecure('');
  };
  const connect = async () => {
    const value = cookieValue(session, SESSION_COOKIE);
    if (busy || value === '') return;
    setBusy(true);
    try {
      const answer = await api.brightspaceConnect(sessionCookie(value, cookieValue(secure, SECURE_COOKIE)));
      setMessage(ArchitectTexts.lmsConnected(answer?.user || answer?.unique_name || ''));
      close();
      reload();
    } catch (error) {
      setMessage(ArchitectTexts.lmsError(errorText(error)));
    } finally {
      setBusy(false);
    }
  };
  const discard = async () => {
    try {
      await api.brightspaceDisconnect();
      setMessage(ArchitectTexts.lmsDiscarded);
    } catch (error) {
      setMessage(ArchitectTexts.lmsError(errorText(error)));
    }
    reload();
  };
  const submitOnEnter = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    void connect();
  };
  const valid = status?.valid === true;

  return (
    <section className="lms-box" aria-label={ArchitectTexts.lmsTitle}>
      <header className="lms-head">
        {status !== null && <span className={`lms-dot ${valid ? 'is-ok' : 'is-bad'}`} aria-hidden="true" />}
        <span className="n-kicker">{ArchitectTexts.lmsTitle}</span>
      </header>
      {valid && !formOpen && status?.user && <p className="lms-user">{ArchitectTexts.lmsActive(status.user)}</p>}
      {formOpen ? (
        <div className="lms-form">
          {[
            { name: SESSION_COOKIE, value: session, set: setSession },
            { name: SECURE_COOKIE, value: secure, set: setSecure },
          ].map((field) => (
            <label key={field.name}>
              <span>{field.name}</span>
              <input
                className="n-input"
                type="password"
                autoComplete="off"
                spellCheck={false}
                placeholder={ArchitectTexts.lmsPlaceholder}
                value={field.value}
                onChange={(event) => field.set(event.target.value)}
                onKeyDown={submitOnEnter}
              />
            </label>
          ))}
          <div className="lms-actions">
            <button type="button" className="n-btn n-btn-primary" disabled={busy || session.trim() === ''} onClick={() => void connect()}>
              {busy ? ArchitectTexts.lmsBusy : ArchitectTexts.lmsSubmit}
            </button>
            <button type="button" className="n-btn n-btn-ghost" title={ArchitectTexts.lmsCancel} aria-label={ArchitectTexts.lmsCancel} onClick={close}>
              ×
            </button>
          </div>
        </div>
      ) : (
        <div className="lms-actions">
          <button type="button" className="n-btn n-btn-outline" onClick={() => setFormOpen(true)}>
            {valid ? ArchitectTexts.lmsRenew : ArchitectTexts.lmsConnect}
          </button>
          {valid && (
            <button type="button" className="link-btn" onClick={() => void discard()}>
              {ArchitectTexts.lmsDiscard}
            </button>
          )}
        </div>
      )}
      {message && (
        <p className="lms-message" role="status">
          {message}
        </p>
      )}
      <Help />
    </section>
  );
}
