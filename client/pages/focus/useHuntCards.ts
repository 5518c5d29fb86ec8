import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { huntTasks } from './huntList';
import type { HuntTask } from './huntList';

/** The open tasks are read again this often while the list is shown. */
export const HUNT_REFRESH_MS = 30_000;

export interface HuntCardsState {
  tasks: HuntTask[];
  /** Only the first load shows a loading card; later ones keep the list on screen. */
  loading: boolean;
  /** The last failed load's message; empty after a successful one. */
  error: string;
  reload(): void;
}

/** The user's open tasks, read on show, every 30 s and on demand; a late answer is dropped. */
export function useHuntCards(): HuntCardsState {
  const [tasks, setTasks] = useState<HuntTask[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const requests = useRef(0);

  const reload = useCallback(() => {
    const request = ++requests.current;
    api
      .getActiveHuntCards()
      .then((answer) => {
        if (request !== requests.current) return;
        setTasks(huntTasks(answer));
        setError('');
      })
      .catch((failure: unknown) => {
        if (request !== requests.current) return;
        setError(failure instanceof Error ? failure.message : String(failure));
      })
      .finally(() => {
        if (request === requests.current) setLoading(false);
      });
  }, []);

  useEffect(() => {
    reload();
    const timer = setInterval(reload, HUNT_REFRESH_MS);
    return () => {
      clearInterval(timer);
      requests.current += 1;
    };
  }, [reload]);

  return { tasks, loading, error, reload };
}
