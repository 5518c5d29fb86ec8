import { useCallback, useRef, useState } from 'react';
import { api } from '../../../core/api/api';
import { errorText } from '../../../core/api/apiError';
import type { LessonResult, StudyConcept, StudyLesson, TrackId } from '../../../core/api/areas/study';
import { clearActiveSeconds, secondsToSend } from './activeTime';
import { clearDraft, readDraft, saveDraft } from './drafts';
import type { AnswerMap } from './drafts';
import { LessonTexts } from './lessonTexts';
import {
  answersToSend,
  conceptDeltas,
  disputeMessage,
  firstUnanswered,
  isAnswered,
  mergeDispute,
  resultFromLesson,
} from './lessonRules';
import type { ConceptDelta, Stage } from './lessonRules';

const failureText = (error: unknown, fallback: string) => errorText(error, () => fallback) || fallback;

export interface RoomOpening {
  lesson: StudyLesson;
  /** A lesson of the history, reopened on its result. */
  reopened: boolean;
  stage: Stage;
}

export interface LessonRoomDeps {
  trackId: TrackId;
  labels: Readonly<Record<string, string>>;
  /** The concepts shown before an answer, to tell what moved. */
  concepts: readonly StudyConcept[];
  /** Tells the study page that the track, its history and concepts changed on the server. */
  onChanged(): void;
  showAlert(message: string, options?: { title?: string }): Promise<boolean>;
  flushActiveTime(): void;
  scrollToTop(): void;
}

/** The lesson room's state and what the user can do in it. */
export function useLessonRoom(opening: RoomOpening, deps: LessonRoomDeps) {
  const initialResult = opening.reopened ? resultFromLesson(opening.lesson, deps.labels) : null;
  const [lesson, setLesson] = useState<StudyLesson>(opening.lesson);
  const [reopened, setReopened] = useState(opening.reopened);
  const [stage, setStageState] = useState<Stage>(opening.reopened ? 'resultado' : opening.stage);
  const [answers, setAnswers] = useState<AnswerMap>(() => (opening.reopened ? {} : readDraft(opening.lesson.id)));
  const [index, setIndex] = useState(0);
  const [result, setResult] = useState<LessonResult | null>(initialResult);
  const [submitting, setSubmitting] = useState(false);
  const [submitError, setSubmitError] = useState('');
  const [deltas, setDeltas] = useState<ConceptDelta[]>([]);
  const [disputeIndex, setDisputeIndex] = useState<number | null>(null);
  const [reason, setReason] = useState('');
  const [disputing, setDisputing] = useState(false);
  const [nextError, setNextError] = useState('');
  const [loadingNext, setLoadingNext] = useState(false);
  const submittingRef = useRef(false);
  const depsRef = useRef(deps);
  depsRef.current = deps;

  const questions = lesson.questions ?? [];

  const setStage = useCallback((next: Stage) => {
    setStageState(next);
    depsRef.current.scrollToTop();
  }, []);

  const reset = useCallback((next: StudyLesson) => {
    setLesson(next);
    setReopened(false);
    setStageState('ler');
    setAnswers(readDraft(next.id));
    setIndex(0);
    setResult(null);
    setSubmitError('');
    setDeltas([]);
    setDisputeIndex(null);
    setReason('');
  }, []);

  const choose = useCallback(
    (option: number) => {
      if (submittingRef.current) return;
      setAnswers((current) => {
        const next = { ...current, [index]: option };
        saveDraft(lesson.id, next);
        return next;
      });
    },
    [index, lesson.id],
  );

  const goToQuestions = useCallback(() => {
    if (result !== null || isAnswered(lesson)) {
      setStage('resultado');
      return;
    }
    setIndex(firstUnanswered(questions, answers));
    setStage('responder');
  }, [result, lesson, questions, answers, setStage]);

  const submit = useCallback(async () => {
    if (reopened || submittingRef.current) return;
    submittingRef.current = true;
    setSubmitting(true);
    setSubmitError('');
    depsRef.current.flushActiveTime();
    const before = depsRef.current.concepts;
    try {
      const answer = await api.answerStudyLesson(lesson.id, {
        answers: answersToSend(questions, answers),
        study_seconds: secondsToSend(lesson.id),
      });
      clearDraft(lesson.id);
      clearActiveSeconds(lesson.id);
      const settled = answer ?? {};
      setResult(settled);
      if (settled.lesson) setLesson(settled.lesson);
      depsRef.current.onChanged();
      setStage('resultado');
      const fresh = await api.getStudyKnowledge(depsRef.current.trackId).catch(() => null);
      setDeltas(conceptDeltas(before, Array.isArray(fresh?.concepts) ? fresh.concepts : []));
    } catch (error) {
      setSubmitError(failureText(error, LessonTexts.submitFailed));
    } finally {
      submittingRef.current = false;
      setSubmitting(false);
    }
  }, [reopened, lesson.id, questions, answers, setStage]);

  const openDispute = useCallback((at: number | null) => {
    setDisputeIndex(at);
    setReason('');
  }, []);

  const sendDispute = useCallback(async () => {
    if (disputeIndex === null || disputing || result === null) return;
    setDisputing(true);
    try {
      const answer = (await api.disputeQuestion(lesson.id, { index: disputeIndex, reason })) ?? {};
      setResult((current) => mergeDispute(current ?? {}, answer));
      if (answer.lesson) setLesson(answer.lesson);
      setDisputeIndex(null);
      setReason('');
      depsRef.current.onChanged();
      void depsRef.current.showAlert(disputeMessage(answer), { title: '' });
    } catch (error) {
      void depsRef.current.showAlert(failureText(error, LessonTexts.disputeFailed));
    } finally {
      setDisputing(false);
    }
  }, [disputeIndex, disputing, result, lesson.id, reason]);

  const openNext = useCallback(async () => {
    setLoadingNext(true);
    setNextError('');
    try {
      const next = await api.getPendingLesson(depsRef.current.trackId);
      if (next && typeof next === 'object' && 'id' in next) {
        reset(next);
        depsRef.current.scrollToTop();
      } else {
        setNextError(LessonTexts.nextFailed);
      }
    } catch {
      setNextError(LessonTexts.nextFailed);
    } finally {
      setLoadingNext(false);
    }
  }, [reset]);

  return {
    lesson,
    reopened,
    stage,
    setStage,
    questions,
    answers,
    index,
    setIndex,
    choose,
    goToQuestions,
    result,
    submitting,
    submitError,
    submit,
    deltas,
    disputeIndex,
    openDispute,
    reason,
    setReason,
    disputing,
    sendDispute,
    openNext,
    loadingNext,
    nextError,
  };
}

export type LessonRoomState = ReturnType<typeof useLessonRoom>;
