import { AppStorage } from '../../../core/storage/appStorage';
import { LESSON_AUDIO_KEY_PREFIX } from './narrationKeys';

export const RATES = [0.75, 1, 1.25, 1.5, 2] as const;

export interface ResumePoint {
  part: number;
  seconds: number;
  rate: number;
}

/** The key of one lesson's narration; none without a signed-in user or an operation. */
export function resumeKey(userId: string | null, lessonId: string, operationId: string | null): string | null {
  if (!userId || !operationId) return null;
  return `${LESSON_AUDIO_KEY_PREFIX}${userId}:${lessonId}:${operationId}`;
}

/**
 * Where to resume among `chapterCount` chapters: a stored chapter out of range starts at the first,
 * a rate outside the list plays at 1, a position that is not a number starts at 0.
 */
export function readResume(key: string | null, chapterCount: number): ResumePoint {
  const start: ResumePoint = { part: 0, seconds: 0, rate: 1 };
  if (key === null) return start;
  let stored: unknown;
  try {
    stored = JSON.parse(AppStorage.getItem(key) ?? 'null');
  } catch {
    return start;
  }
  if (typeof stored !== 'object' || stored === null) return start;
  const { part, seconds, rate } = stored as Record<string, unknown>;
  if (typeof part !== 'number' || !Number.isInteger(part) || part < 0 || part >= chapterCount) return start;
  return {
    part,
    seconds: typeof seconds === 'number' && Number.isFinite(seconds) ? seconds : 0,
    rate: RATES.includes(rate as (typeof RATES)[number]) ? (rate as number) : 1,
  };
}

export function saveResume(key: string | null, point: ResumePoint): void {
  if (key === null) return;
  try {
    AppStorage.setItem(key, JSON.stringify(point));
  } catch {
    // A full or refused storage only loses the place; playback goes on.
  }
}

/** Where a chapter with a known duration should start: never past one second before its end. */
export function seekTarget(pending: number, duration: number): number {
  return Math.min(Math.max(0, pending), Math.max(0, duration - 1));
}

/** The wait before the next progress poll, after `failures` failed polls in a row. */
export function pollDelay(failures: number): number {
  return Math.min(15000, 2000 * (failures + 1));
}
