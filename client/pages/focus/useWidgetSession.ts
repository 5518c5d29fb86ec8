import { useEffect, useState } from 'react';
import { HUNT_SESSION_KEY } from '../../core/focus/focusKeys';
import { parseStoredSession } from '../../core/focus/focusSession';
import type { FocusSession } from '../../core/focus/focusSession';
import { TICK_MS } from '../../core/focus/focusTexts';
import { touchesStoredSession } from '../../core/focus/sessionStore';
import { AppStorage } from '../../core/storage/appStorage';

/** The stored session as the widget sees it; the widget only reads it, never writes it back. */
function readSession(): FocusSession | null {
  return parseStoredSession(AppStorage.getItem(HUNT_SESSION_KEY))?.session ?? null;
}

/** The session the main window keeps, read again every second and at once when it changes. */
export function useWidgetSession(): { session: FocusSession | null; now: number } {
  const [state, setState] = useState(() => ({ session: readSession(), now: Date.now() }));
  useEffect(() => {
    const refresh = () => setState({ session: readSession(), now: Date.now() });
    const onStorage = (event: StorageEvent) => {
      if (touchesStoredSession(event)) refresh();
    };
    const tick = setInterval(refresh, TICK_MS);
    window.addEventListener('storage', onStorage);
    return () => {
      clearInterval(tick);
      window.removeEventListener('storage', onStorage);
    };
  }, []);
  return state;
}
