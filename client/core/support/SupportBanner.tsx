import { useEffect } from 'react';
import { endSupportSession } from '../auth/authApi';
import { sendUnauthorized } from '../events';
import { signOut } from '../session/session';
import type { SessionRecord, SupportGrant } from '../session/sessionRecord';
import { SupportTiming } from './supportTiming';
import { minutesLeft } from './timeLeft';
import { useNow } from './useNow';

export type SupportSession = SessionRecord & { support: SupportGrant };

async function endSupport(token: string): Promise<void> {
  try {
    await endSupportSession(token);
  } catch {
    // The server ends the session on its own when it expires; the window closes either way.
  }
  await signOut();
  window.close();
  window.location.reload();
}

/** Tells staff whose account this support window acts as, how, and for how long. */
export function SupportBanner({ session }: { session: SupportSession }) {
  const now = useNow(SupportTiming.bannerRefreshMs);
  const minutes = minutesLeft(session.support.expires_at, now);

  useEffect(() => {
    if (minutes === 0) sendUnauthorized();
  }, [minutes]);

  const who = session.user.name || session.user.email;
  const access = session.support.writable ? 'Escrita autorizada' : 'Somente leitura';
  return (
    <div className="support-banner" role="status">
      <span>
        <strong>Suporte: {who}</strong> {access} · {minutes} min
      </span>
      <button type="button" className="n-btn n-btn-danger" onClick={() => void endSupport(session.token)}>
        Encerrar suporte
      </button>
    </div>
  );
}
