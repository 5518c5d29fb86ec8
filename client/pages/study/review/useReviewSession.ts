import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../../core/api/api';
import type { ReviewAnswer, ReviewGrade, ReviewItem, ReviewStats } from '../../../core/api/areas/review';
import { errorText } from '../../../core/api/apiError';
import { EMPTY_TALLY, statsAfter, tallyAfter, type Tally } from './reviewRules';
import { ReviewTexts } from './reviewTexts';

/** How many due items one session asks for. */
export const SESSION_SIZE = 30;

export interface QuizAnswer {
  choice: number;
  grade: ReviewGrade;
}

export interface ReviewSessionState {
  items: ReviewItem[];
  index: number;
  stats: ReviewStats | null;
  loading: boolean;
  error: string;
  sending: boolean;
  quizAnswer: QuizAnswer | null;
  tally: Tally;
}

const START: ReviewSessionState = {
  items: [],
  index: 0,
  stats: null,
  loading: true,
  error: '',
  sending: false,
  quizAnswer: null,
  tally: EMPTY_TALLY,
};

/** The review session: loads the due items, sends each answer and keeps the tally. */
export function useReviewSession() {
  const [state, setState] = useState<ReviewSessionState>(START);
  const sendingRef = useRef(false);
  const mounted = useRef(true);

  const load = useCallback(async () => {
    setState({ ...START });
    try {
      const due = await api.getStudyReviewDue(SESSION_SIZE);
      if (!mounted.current) return;
      setState({
        ...START,
        loading: false,
        items: due?.items ?? [],
        stats: due ? { total: due.total, due_today: due.due_today, exp_remaining: due.exp_remaining } : null,
      });
    } catch (error) {
      if (mounted.current) setState({ ...START, loading: false, error: errorText(error) || ReviewTexts.loadFailed });
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    void load();
    return () => {
      mounted.current = false;
    };
  }, [load]);

  const answer = useCallback(
    async (reply: ReviewAnswer) => {
      const item = state.items[state.index];
      if (item === undefined || sendingRef.current) return;
      sendingRef.current = true;
      setState((current) => ({ ...current, sending: true }));
      try {
        const grade = await api.reviewStudyItem(item.id, reply);
        if (!mounted.current || grade === null) return;
        const nota = 'nota' in reply ? reply.nota : null;
        setState((current) => ({
          ...current,
          sending: false,
          tally: tallyAfter(current.tally, grade, nota),
          stats: statsAfter(current.stats, grade.exp_awarded ?? 0),
          quizAnswer: 'choice' in reply ? { choice: reply.choice, grade } : null,
          index: 'choice' in reply ? current.index : current.index + 1,
        }));
      } catch (error) {
        if (mounted.current) setState((current) => ({ ...current, sending: false, error: errorText(error) || ReviewTexts.gradeFailed }));
      } finally {
        sendingRef.current = false;
      }
    },
    [state.items, state.index],
  );

  const next = useCallback(() => {
    setState((current) => ({ ...current, quizAnswer: null, index: current.index + 1 }));
  }, []);

  return { state, load, answer, next };
}
