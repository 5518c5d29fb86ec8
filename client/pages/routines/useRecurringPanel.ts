import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { SuggestedRoutine } from '../../core/api/areas/routines';
import type { RecurringQuest } from '../../core/game/gameRecords';
import { RoutinesTexts } from './routinesTexts';

export const DEFAULT_DURATION_DAYS = 90;
const MIN_DURATION_DAYS = 1;
const MAX_DURATION_DAYS = 365;

/** A typed duration kept inside 1…365; anything unreadable falls back to the default. */
export function clampDuration(value: number): number {
  if (!Number.isFinite(value)) return DEFAULT_DURATION_DAYS;
  return Math.min(MAX_DURATION_DAYS, Math.max(MIN_DURATION_DAYS, Math.round(value)));
}

const failureText = (error: unknown, fallback: string) => {
  const text = errorText(error, () => fallback);
  return text === '' ? fallback : text;
};

/**
 * The recurring panel's state: the generator form, the suggestions and their refinement, and the
 * loaded recurring quests of the chosen status. Every failure lands in one error text and leaves
 * the lists as they were.
 */
export function useRecurringPanel(initial: RecurringQuest[]) {
  const [goal, setGoal] = useState('');
  const [context, setContext] = useState('');
  const [duration, setDuration] = useState(DEFAULT_DURATION_DAYS);
  const [formShown, setFormShown] = useState(false);
  const [suggestions, setSuggestions] = useState<SuggestedRoutine[]>([]);
  const [refining, setRefining] = useState<SuggestedRoutine | null>(null);
  const [feedback, setFeedback] = useState('');
  const [generating, setGenerating] = useState(false);
  const [approving, setApproving] = useState(false);
  const [refineBusy, setRefineBusy] = useState(false);
  const [error, setError] = useState('');
  const [status, setStatus] = useState('ACTIVE');
  const [quests, setQuests] = useState<RecurringQuest[]>(initial);
  const [changing, setChanging] = useState<string | null>(null);
  const statusNow = useRef(status);
  statusNow.current = status;

  const cancelForm = useCallback(() => {
    setFormShown(false);
    setGoal('');
    setContext('');
  }, []);

  const generate = useCallback(async () => {
    if (goal.trim() === '') {
      setError(RoutinesTexts.goalRequired);
      return;
    }
    setError('');
    setGenerating(true);
    try {
      setSuggestions(await api.suggestRoutines({ goal, context, duration_days: duration }));
      setFormShown(false);
    } catch (failure) {
      setError(failureText(failure, RoutinesTexts.suggestFailed));
    } finally {
      setGenerating(false);
    }
  }, [goal, context, duration]);

  const openRefine = useCallback((suggestion: SuggestedRoutine) => {
    setRefining(suggestion);
    setFeedback('');
  }, []);

  const closeRefine = useCallback(() => {
    if (!refineBusy) setRefining(null);
  }, [refineBusy]);

  const refine = useCallback(async () => {
    if (feedback.trim() === '') {
      setError(RoutinesTexts.feedbackRequired);
      return;
    }
    setRefineBusy(true);
    try {
      setSuggestions(
        await api.refineRoutines({ goal, context, duration_days: duration, previous_suggestions: suggestions, feedback }),
      );
      setRefining(null);
    } catch (failure) {
      setError(failureText(failure, RoutinesTexts.refineFailed));
    } finally {
      setRefineBusy(false);
    }
  }, [feedback, goal, context, duration, suggestions]);

  const readQuests = useCallback(async (chosen: string) => {
    setQuests((await api.listRecurringQuests(chosen)) ?? []);
  }, []);

  const approve = useCallback(
    async (suggestion: SuggestedRoutine) => {
      setApproving(true);
      try {
        await api.createRoutine(suggestion);
        setSuggestions((list) => list.filter((item) => item !== suggestion));
        await readQuests(statusNow.current);
      } catch (failure) {
        setError(failureText(failure, RoutinesTexts.createFailed));
      } finally {
        setApproving(false);
      }
    },
    [readQuests],
  );

  const discard = useCallback((suggestion: SuggestedRoutine) => {
    setSuggestions((list) => list.filter((item) => item !== suggestion));
  }, []);

  const changeStatus = useCallback(
    async (quest: RecurringQuest, next: string) => {
      setChanging(quest.id);
      try {
        await api.setRoutineStatus(quest.id, next);
        await readQuests(statusNow.current);
      } catch (failure) {
        setError(failureText(failure, RoutinesTexts.updateFailed));
      } finally {
        setChanging(null);
      }
    },
    [readQuests],
  );

  const remove = useCallback(
    async (quest: RecurringQuest) => {
      setChanging(quest.id);
      try {
        await api.deleteRoutine(quest.id);
        await readQuests(statusNow.current);
      } catch (failure) {
        setError(failureText(failure, RoutinesTexts.removeFailed));
      } finally {
        setChanging(null);
      }
    },
    [readQuests],
  );

  return {
    form: { goal, setGoal, context, setContext, duration, setDuration: (value: number) => setDuration(clampDuration(value)) },
    formShown,
    toggleForm: () => setFormShown((shown) => !shown),
    cancelForm,
    generate,
    generating,
    suggestions,
    approve,
    approving,
    discard,
    refining,
    openRefine,
    closeRefine,
    feedback,
    setFeedback,
    refine,
    refineBusy,
    error,
    status,
    setStatus,
    quests,
    setQuests,
    shownQuests: quests.filter((quest) => (quest.status ?? 'ACTIVE') === status),
    changing,
    changeStatus,
    remove,
  };
}

export type RecurringPanelState = ReturnType<typeof useRecurringPanel>;
