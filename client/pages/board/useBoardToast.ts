import { useCallback, useEffect, useRef, useState } from 'react';

const BOARD_TOAST_MS = 5000;

/** The board's one toast: a new text replaces the old and restarts the timer. */
export function useBoardToast(): { toast: string; say: (text: string) => void } {
  const [toast, setToast] = useState('');
  const timer = useRef<number | undefined>(undefined);
  const say = useCallback((text: string) => {
    window.clearTimeout(timer.current);
    setToast(text);
    timer.current = window.setTimeout(() => setToast(''), BOARD_TOAST_MS);
  }, []);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  return { toast, say };
}
