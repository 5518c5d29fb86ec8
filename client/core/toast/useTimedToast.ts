import { useCallback, useEffect, useRef, useState } from 'react';

/**
 * One toast at a time: a new text replaces the old and restarts the timer, and each text goes
 * `durationMs` after it was set. The timer is released with the component.
 */
export function useTimedToast(durationMs: number): { toast: string; say: (text: string) => void } {
  const [toast, setToast] = useState('');
  const timer = useRef<number | undefined>(undefined);
  const say = useCallback(
    (text: string) => {
      window.clearTimeout(timer.current);
      setToast(text);
      timer.current = window.setTimeout(() => setToast(''), durationMs);
    },
    [durationMs],
  );
  useEffect(() => () => window.clearTimeout(timer.current), []);
  return { toast, say };
}
