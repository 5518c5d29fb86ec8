import { useEffect, useState } from 'react';
import { hashOf, Route } from '../routes';
import { storeSupportSession } from '../session/session';
import { SUPPORT_READY_MESSAGE, isSessionHandOver } from './handshake';
import type { SupportReadyMessage } from './handshake';
import { SupportTiming } from './supportTiming';

/** Where a support window starts once it has its session. */

/** A support window waiting for the console that opened it to hand over the customer's session. */
export function SupportWindowPage({ nonce }: { nonce: string }) {
  const [waitedTooLong, setWaitedTooLong] = useState(false);

  useEffect(() => {
    const origin = window.location.origin;
    const opener = window.opener as Window | null;
    const ready: SupportReadyMessage = { type: SUPPORT_READY_MESSAGE, nonce };
    const announce = () => opener?.postMessage(ready, origin);

    const onMessage = (event: MessageEvent) => {
      if (!isSessionHandOver(event, { origin, opener, nonce })) return;
      storeSupportSession(event.data.session);
      window.location.hash = hashOf(Route.home);
      window.location.reload();
    };

    window.addEventListener('message', onMessage);
    announce();
    const announcing = window.setInterval(announce, SupportTiming.announceIntervalMs);
    const waiting = window.setTimeout(() => setWaitedTooLong(true), SupportTiming.sessionWaitMs);
    return () => {
      window.removeEventListener('message', onMessage);
      window.clearInterval(announcing);
      window.clearTimeout(waiting);
    };
  }, [nonce]);

  return (
    <main className="center-screen">
      <p className="n-card status-card" role="status">
        {waitedTooLong
          ? 'A sessão não chegou. Feche esta janela e tente novamente pelo console.'
          : 'Abrindo sessão de suporte…'}
      </p>
    </main>
  );
}
