import { useEffect, useRef } from 'react';
import { NATIVE_RESUME_EVENT } from '../events';

/** Runs the latest `callback` whenever the window comes back to the user, while the view lives. */
export function useResume(callback: () => void): void {
  const latest = useRef(callback);
  useEffect(() => {
    latest.current = callback;
  });
  useEffect(() => {
    const onResume = () => latest.current();
    window.addEventListener(NATIVE_RESUME_EVENT, onResume);
    return () => window.removeEventListener(NATIVE_RESUME_EVENT, onResume);
  }, []);
}
