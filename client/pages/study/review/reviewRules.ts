import type { ReviewGrade, ReviewStats } from '../../../core/api/areas/review';
import { ReviewTexts } from './reviewTexts';

export interface Tally {
  reviewed: number;
  retrieved: number;
  points: number;
}

export const EMPTY_TALLY: Tally = { reviewed: 0, retrieved: 0, points: 0 };

/** When an item comes back, in words, from the days the server scheduled. */
export function intervalText(days: number): string {
  if (days <= 1) return ReviewTexts.tomorrow;
  if (days < 30) return ReviewTexts.inDays(days);
  const months = Math.round(days / 30);
  return months === 1 ? ReviewTexts.inMonth(months) : ReviewTexts.inMonths(months);
}

/** Any kind the session does not know is shown as a quiz. */
export function isFlashcard(kind: string): boolean {
  return kind === 'flashcard_fact' || kind === 'flashcard_relation';
}

/**
 * The tally after one answer: a quiz counts as retrieved only when the server found it correct; a
 * flashcard when its grade was 3 or more.
 */
export function tallyAfter(tally: Tally, grade: ReviewGrade, answeredNota: number | null): Tally {
  const retrieved = grade.correct === true || (grade.correct === undefined && answeredNota !== null && answeredNota >= 3);
  return {
    reviewed: tally.reviewed + 1,
    retrieved: tally.retrieved + (retrieved ? 1 : 0),
    points: tally.points + (grade.exp_awarded ?? 0),
  };
}

/** The day's statistics after an award: the points still to earn drop by it, never below zero. */
export function statsAfter(stats: ReviewStats | null, awarded: number): ReviewStats | null {
  if (stats === null || awarded <= 0) return stats;
  return { ...stats, exp_remaining: Math.max(0, stats.exp_remaining - awarded) };
}

export function retrievedPercent(tally: Tally): number {
  return tally.reviewed === 0 ? 0 : Math.round((tally.retrieved / tally.reviewed) * 100);
}
