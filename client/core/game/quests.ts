import type { Quest } from './gameRecords';

/** Whole percent done; null when the quest has no total to measure against. */
export function questProgress(quest: Pick<Quest, 'progress_current' | 'progress_total'>): number | null {
  const total = quest.progress_total ?? 0;
  if (total <= 0) return null;
  return Math.round(((quest.progress_current ?? 0) / total) * 100);
}

/** An active quest whose deadline has passed. */
export function isQuestOverdue(quest: Pick<Quest, 'deadline' | 'status'>, now: number): boolean {
  if (quest.status !== 'ACTIVE' || !quest.deadline) return false;
  const deadline = Date.parse(quest.deadline);
  return Number.isFinite(deadline) && deadline < now;
}
