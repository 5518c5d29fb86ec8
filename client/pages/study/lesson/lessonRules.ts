import type { DisputeResult, LessonQuestion, LessonResult, StudyConcept, StudyLesson } from '../../../core/api/areas/study';
import { levelLabel } from '../studyRules';
import type { AnswerMap } from './drafts';
import { LessonTexts, OUTCOME_VIEWS } from './lessonTexts';
import type { OutcomeView } from './lessonTexts';

export type Stage = 'ler' | 'responder' | 'resultado' | 'arvore';

const HOLD = 'HOLD';
const LEVEL_UP = 'LEVEL_UP';
const LEVEL_DOWN = 'LEVEL_DOWN';
const MIN_DELTA = 0.005;
const MAX_DELTAS = 6;
const LETTERS = ['A', 'B', 'C', 'D'];

export const isDisputed = (question: LessonQuestion | undefined) => question?.disputed === true;

export const validCount = (questions: readonly LessonQuestion[]) =>
  questions.filter((question) => !isDisputed(question)).length;

/** Answered questions that still count. */
export const answeredValid = (questions: readonly LessonQuestion[], answers: AnswerMap) =>
  questions.filter((question, index) => !isDisputed(question) && answers[index] !== undefined).length;

export interface SubmitState {
  label: string;
  enabled: boolean;
}

export function submitState(questions: readonly LessonQuestion[], answers: AnswerMap, submitting: boolean): SubmitState {
  if (submitting) return { label: LessonTexts.submitting, enabled: false };
  const complete =
    questions.length > 0 && questions.every((question, index) => isDisputed(question) || answers[index] !== undefined);
  if (complete) return { label: LessonTexts.submit, enabled: true };
  return { label: LessonTexts.answerAll(answeredValid(questions, answers), validCount(questions)), enabled: false };
}

/** Where "go to questions" lands: the first question without an answer, else the last. */
export function firstUnanswered(questions: readonly LessonQuestion[], answers: AnswerMap): number {
  const index = questions.findIndex((_, at) => answers[at] === undefined);
  return index >= 0 ? index : Math.max(0, questions.length - 1);
}

/** One entry per question, -1 where nothing was chosen. */
export const answersToSend = (questions: readonly LessonQuestion[], answers: AnswerMap): number[] =>
  questions.map((_, index) => answers[index] ?? -1);

/** "A" to "D", then the option's 1-based number. */
export const optionLabel = (index: number) => LETTERS[index] ?? String(index + 1);

export const lessonAnswers = (lesson: StudyLesson | undefined): number[] =>
  Array.isArray(lesson?.answers) ? lesson.answers.map((answer) => (typeof answer === 'number' ? answer : -1)) : [];

export const isAnswered = (lesson: StudyLesson | null) => Boolean(lesson?.answered_at);

/** The result of an answered lesson of the history, as if it had just been answered. */
export function resultFromLesson(lesson: StudyLesson, labels: Readonly<Record<string, string>>): LessonResult {
  const levelBefore = lesson.level ?? 1;
  const levelAfter = lesson.level_after ?? levelBefore;
  return {
    lesson,
    score: { correct: lesson.score_correct ?? 0, total: lesson.score_total ?? 0 },
    outcome: lesson.outcome ?? HOLD,
    level_before: levelBefore,
    level_after: levelAfter,
    level_label: levelLabel(labels, levelAfter),
  };
}

export const outcomeView = (outcome: string | undefined): OutcomeView =>
  OUTCOME_VIEWS[outcome ?? HOLD] ?? (OUTCOME_VIEWS[HOLD] as OutcomeView);

export function levelLine(result: LessonResult, labels: Readonly<Record<string, string>>): string {
  const before = result.level_before ?? 1;
  const after = result.level_after ?? before;
  const label = result.level_label || levelLabel(labels, after);
  const line = before === after ? LessonTexts.levelSame(after, label) : LessonTexts.levelMoved(before, after, label);
  const outcome = OUTCOME_VIEWS[result.outcome ?? ''] ? result.outcome : HOLD;
  if (outcome === LEVEL_UP) return line + LessonTexts.levelUpTail;
  if (outcome === HOLD) return line + LessonTexts.holdTail;
  if (outcome === LEVEL_DOWN) return line + LessonTexts.levelDownTail;
  return line;
}

export interface ScoreView {
  correct: number;
  total: number;
  percent: number;
}

export function scoreOf(result: LessonResult, questionCount: number): ScoreView {
  const correct = result.score?.correct ?? 0;
  const total = result.score ? (result.score.total ?? 0) : questionCount;
  return { correct, total, percent: total > 0 ? Math.round((correct / total) * 100) : 0 };
}

/** The result with a dispute's answer merged in. */
export const mergeDispute = (result: LessonResult, dispute: DisputeResult): LessonResult => ({ ...result, ...dispute });

export function disputeMessage(dispute: DisputeResult): string {
  const correct = dispute.score?.correct ?? 0;
  const total = dispute.score?.total ?? 0;
  if (!dispute.level_moved) return LessonTexts.disputeKept(correct, total);
  const extra = dispute.exp_extra !== undefined ? LessonTexts.disputeExtra(dispute.exp_extra) : '';
  return LessonTexts.disputeMoved(correct, total, dispute.level_after ?? 1) + extra;
}

export interface ConceptDelta {
  name: string;
  before: number;
  after: number;
}

/** Concepts whose chance of being known moved, the largest moves first. */
export function conceptDeltas(before: readonly StudyConcept[], after: readonly StudyConcept[]): ConceptDelta[] {
  const earlier = new Map(before.map((concept) => [concept.name, concept.p_know ?? 0]));
  return after
    .filter((concept) => earlier.has(concept.name))
    .map((concept) => ({ name: concept.name, before: earlier.get(concept.name) ?? 0, after: concept.p_know ?? 0 }))
    .filter((delta) => Math.abs(delta.after - delta.before) >= MIN_DELTA)
    .sort((a, b) => Math.abs(b.after - b.before) - Math.abs(a.after - a.before))
    .slice(0, MAX_DELTAS);
}
