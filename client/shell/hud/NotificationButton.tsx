import { useEffect, useState } from 'react';
import { reportNativeError } from '../../core/bridge/nativeError';
import { notificationPermission } from '../../core/bridge/notifications';
import type { NotificationPermission } from '../../core/bridge/notifications';

/** What the user reads after answering the offer. */
export const NotificationOutcome = {
  granted: 'Notificações ativadas.',
  denied: 'Notificações recusadas. Você pode ativá-las nas configurações do sistema.',
  default: 'Nenhuma resposta: as notificações seguem desativadas.',
  unavailable: 'Notificações indisponíveis neste computador.',
} as const;

/**
 * Offers desktop notifications while the user has not answered yet, and says what came of the
 * request in a status line that is there before its text; a failed request changes nothing else.
 */
export function NotificationButton() {
  const [permission, setPermission] = useState<NotificationPermission | null>(null);
  const [outcome, setOutcome] = useState('');

  useEffect(() => {
    let live = true;
    notificationPermission().then(
      (answer) => live && setPermission(answer),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);

  const ask = () =>
    notificationPermission(true).then(
      (answer) => {
        setPermission(answer);
        setOutcome(NotificationOutcome[answer]);
      },
      (error: unknown) => {
        setOutcome(NotificationOutcome.unavailable);
        reportNativeError(error);
      },
    );
  return (
    <>
      {permission === 'default' && (
        <button type="button" className="hud-btn hide-sm" onClick={ask}>
          Ativar notificações
        </button>
      )}
      <span className="hud-note" role="status">
        {outcome}
      </span>
    </>
  );
}
