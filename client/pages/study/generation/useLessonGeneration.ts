import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { api } from '../../../core/api/api';
import type { StudyOperation, TrackId } from '../../../core/api/areas/study';
import { storedGenerationKeys } from './generationKeys';
import { LessonGeneration, randomKey } from './lessonGeneration';
import type { GenerationView } from './lessonGeneration';

const windowTimers = {
  setTimeout: (run: () => void, ms: number) => window.setTimeout(run, ms),
  clearTimeout: (handle: unknown) => window.clearTimeout(handle as number),
};

export interface LessonGenerationHandle extends GenerationView {
  start(trackId: TrackId): Promise<StudyOperation | null>;
  cancel(): Promise<void>;
  refresh(): void;
}

/**
 * The page's lesson-generation controller, following `trackId`; `onSuccess` is the latest reload
 * given. Leaving the page stops its polls.
 */
export function useLessonGeneration(trackId: TrackId | null, onSuccess: (trackId: TrackId) => Promise<void>): LessonGenerationHandle {
  const latestSuccess = useRef(onSuccess);
  latestSuccess.current = onSuccess;
  const [generation] = useState(
    () =>
      new LessonGeneration({
        api: {
          getLatest: (id, signal) => api.getLatestLessonGeneration(id, signal),
          start: (id, key) => api.startLessonGeneration(id, key),
          getOperation: (operationId) => api.getStudyOperation(operationId),
          resume: (operationId) => api.resumeStudyOperation(operationId),
          cancel: (operationId) => api.cancelStudyOperation(operationId),
        },
        keys: storedGenerationKeys,
        newKey: randomKey,
        timers: windowTimers,
        onSuccess: (id) => latestSuccess.current(id),
      }),
  );
  useEffect(() => {
    generation.follow(trackId);
  }, [generation, trackId]);
  useEffect(() => () => generation.stop(), [generation]);
  const view = useSyncExternalStore(
    (listener) => generation.subscribe(listener),
    () => generation.snapshot(),
  );
  return {
    ...view,
    start: (id) => generation.start(id),
    cancel: () => generation.cancel(),
    refresh: () => generation.refresh(),
  };
}
