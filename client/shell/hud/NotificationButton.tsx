import { useEffect, useState } from 'react';
import { reportNativeError } from '../../core/bridge/nativeError';
import { notificationPermission } from '../../core/bridge/notifications';
import type { NotificationPermission } from '../../core/bridge/notifications';

/** Offers desktop notifications while the user has not answered yet; a failed request changes nothing. */
export function NotificationButton() {
  const [permission, setPermission] = useState<NotificationPermission | null>(null);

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

  if (permission !== 'default') return null;
  const ask = () => notificationPermission(true).then(setPermission, reportNativeError);
  return (
    <button type="button" className="hud-btn hide-sm" onClick={ask}>
      Ativar notificações
    </button>
  );
}
