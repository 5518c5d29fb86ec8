import { useCallback, useEffect, useState } from 'react';
import { api } from '../../core/api/api';

const STATUS_PERIOD_MS = 60_000;

export interface Availability {
  /** Null until the first answer. */
  online: boolean | null;
  markOnline(): void;
}

/** Whether the assistant answers, asked on entry and every minute; a failed ask counts as unavailable. */
export function useAvailability(): Availability {
  const [online, setOnline] = useState<boolean | null>(null);
  useEffect(() => {
    let live = true;
    const ask = () =>
      api.chatStatus().then(
        (status) => live && setOnline(status?.online === true),
        () => live && setOnline(false),
      );
    void ask();
    const timer = window.setInterval(ask, STATUS_PERIOD_MS);
    return () => {
      live = false;
      window.clearInterval(timer);
    };
  }, []);
  return { online, markOnline: useCallback(() => setOnline(true), []) };
}
