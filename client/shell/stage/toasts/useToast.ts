import { useCallback, useEffect, useRef, useState } from 'react';

const TOAST_MS = 4200;

/** One toast at a time: a new text replaces the old, and each goes 4.2 s after it was set. */
export function useToast(): { toast: string; say: (text: string) => void } {
  const [toast, setToast] = useState('');
  const timer = useRef<number | undefined>(undefined);
  const say = useCallback((text: string) => {
    window.clearTimeout(timer.current);
    setToast(text);
    timer.current = window.setTimeout(() => setToast(''), TOAST_MS);
  }, []);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  return { toast, say };
}
