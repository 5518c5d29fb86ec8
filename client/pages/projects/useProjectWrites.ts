import { useCallback, useRef, useState } from 'react';
import { errorText } from '../../core/api/apiError';
import { ProjectsTexts } from './projectsTexts';

export type MutationKind = 'project' | 'update' | 'task' | 'goal' | 'link';

export interface Mutation {
  kind: MutationKind;
  send: () => Promise<unknown>;
  /** The success notice. */
  notice: string;
  /** Runs after success, before the quiet reload. */
  succeeded?: (answer: unknown) => void;
  /** The alert shown on failure, from the error's message. */
  failure: (message: string) => string;
}

/** One mutation at a time: its kind while it runs, the success notice afterwards, an alert on failure. */
export function useProjectWrites(reload: () => Promise<void>, alert: (message: string) => unknown) {
  const [running, setRunning] = useState<MutationKind | null>(null);
  const [notice, setNotice] = useState('');
  const busy = useRef(false);

  const run = useCallback(
    async ({ kind, send, notice: done, succeeded, failure }: Mutation): Promise<boolean> => {
      if (busy.current) return false;
      busy.current = true;
      setRunning(kind);
      setNotice('');
      try {
        const answer = await send();
        succeeded?.(answer);
        await reload();
        setNotice(done);
        return true;
      } catch (error) {
        void alert(failure(errorText(error)));
        return false;
      } finally {
        busy.current = false;
        setRunning(null);
      }
    },
    [reload, alert],
  );

  return { running, notice, run, clearNotice: useCallback(() => setNotice(''), []) };
}

/** The alert of a failed change: the error's message, or the general text when it has none. */
export const changeFailure = (message: string) => message || ProjectsTexts.changeFailed;
