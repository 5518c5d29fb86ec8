import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { StudyConcept, StudyDoubt, StudyLesson, TrackId } from '../../core/api/areas/study';
import { StudyTexts } from './studyTexts';

export const HISTORY_LIMIT = 30;

export interface TrackLessonState {
  /** The selected track's id, or null. */
  trackId: TrackId | null;
  lesson: StudyLesson | null;
  lessonLoading: boolean;
  lessonError: string;
  history: StudyLesson[];
  doubts: StudyDoubt[];
  concepts: StudyConcept[];
}

const NONE: TrackLessonState = {
  trackId: null,
  lesson: null,
  lessonLoading: false,
  lessonError: '',
  history: [],
  doubts: [],
  concepts: [],
};

const lessonOrNull = (answer: StudyLesson | null): StudyLesson | null =>
  answer && typeof answer === 'object' && 'id' in answer ? answer : null;

/**
 * The selected track's pending lesson, history, doubts and concepts. Each load takes a number of
 * its counter (selection or knowledge); an answer whose number is no longer the latest is dropped,
 * so a late answer never paints another track's lesson.
 */
export function useTrackLesson() {
  const [state, setState] = useState<TrackLessonState>(NONE);
  const selection = useRef(0);
  const knowledge = useRef(0);
  const selected = useRef<TrackId | null>(null);

  const loadConcepts = useCallback(async (trackId: TrackId) => {
    const mine = ++knowledge.current;
    let concepts: StudyConcept[] = [];
    try {
      const answer = await api.getStudyKnowledge(trackId);
      concepts = Array.isArray(answer?.concepts) ? answer.concepts : [];
    } catch {
      concepts = [];
    }
    if (mine === knowledge.current) setState((current) => ({ ...current, concepts }));
  }, []);

  /** Reads the pending lesson and the history of the selected track again. */
  const reloadLesson = useCallback(async (ticket = selection.current) => {
    const trackId = selected.current;
    if (trackId === null) return;
    try {
      const [lesson, history] = await Promise.all([
        api.getPendingLesson(trackId),
        api.listStudyLessons(trackId, HISTORY_LIMIT),
      ]);
      if (ticket !== selection.current) return;
      setState((current) => ({
        ...current,
        lesson: lessonOrNull(lesson),
        history: Array.isArray(history) ? history : [],
        lessonLoading: false,
        lessonError: '',
      }));
    } catch (error) {
      if (ticket !== selection.current) return;
      setState((current) => ({ ...current, lessonLoading: false, lessonError: StudyTexts.lessonFailed }));
      throw error;
    }
  }, []);

  const select = useCallback(
    (trackId: TrackId | null) => {
      const ticket = ++selection.current;
      selected.current = trackId;
      setState({ ...NONE, trackId, lessonLoading: trackId !== null });
      if (trackId === null) return;
      void loadConcepts(trackId);
      const doubts = api.listStudyDoubts({ trackId }).then(
        (answer) => (Array.isArray(answer) ? answer : []),
        () => [] as StudyDoubt[],
      );
      void reloadLesson(ticket).catch(() => undefined);
      void doubts.then((list) => {
        if (ticket === selection.current) setState((current) => ({ ...current, doubts: list }));
      });
    },
    [loadConcepts, reloadLesson],
  );

  /** The selection number now, to tell later whether the same selection still stands. */
  const currentSelection = useCallback(() => selection.current, []);

  return { ...state, select, reloadLesson, loadConcepts, currentSelection, selectedRef: selected };
}
