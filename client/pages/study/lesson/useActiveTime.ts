import { useCallback, useEffect, useRef } from 'react';
import type { TrackId } from '../../../core/api/areas/study';
import { ACTIVE_FLUSH_MS, ActiveTimeCounter } from './activeTime';

const ACTIVITY_EVENTS = ['pointerdown', 'pointermove', 'keydown', 'wheel', 'scroll', 'touchstart'] as const;

/**
 * Counts the lesson's active time while `running`; a change of lesson or of `running` stops the
 * count (writing it down) and starts a new one. Answers a function that writes the count down now.
 */
export function useActiveTime(lessonId: TrackId | null, running: boolean): () => void {
  const counter = useRef<ActiveTimeCounter | null>(null);

  useEffect(() => {
    if (!running || lessonId === null) return;
    const active = new ActiveTimeCounter(lessonId, () => performance.now(), document.visibilityState === 'visible');
    counter.current = active;
    const timer = window.setInterval(() => active.flush(), ACTIVE_FLUSH_MS);
    const onVisibility = () => (document.visibilityState === 'visible' ? active.shown() : active.hidden());
    const onActivity = () => active.acted();
    document.addEventListener('visibilitychange', onVisibility);
    for (const name of ACTIVITY_EVENTS) window.addEventListener(name, onActivity, { capture: true, passive: true });
    return () => {
      window.clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisibility);
      for (const name of ACTIVITY_EVENTS) window.removeEventListener(name, onActivity, { capture: true });
      active.stop();
      counter.current = null;
    };
  }, [lessonId, running]);

  return useCallback(() => counter.current?.flush(), []);
}
