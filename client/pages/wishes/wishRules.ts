import type { Wish, WishQuest } from '../../core/api/areas/wishes';

type Tone = 'ok' | 'plain' | 'gold' | 'bad';

interface WishChip {
  label: string;
  tone: Tone;
}

const ACTIVE_CHIP: WishChip = { label: 'ATIVO', tone: 'ok' };

const WISH_CHIPS: Readonly<Record<string, WishChip>> = {
  ACTIVE: ACTIVE_CHIP,
  PAUSED: { label: 'PAUSADO', tone: 'plain' },
  COMPLETED: { label: 'COMPLETO', tone: 'gold' },
  ABANDONED: { label: 'ABANDONADO', tone: 'bad' },
};

/** An unknown status reads as active. */
export function wishChip(status: string | undefined): WishChip {
  return (status !== undefined && Object.hasOwn(WISH_CHIPS, status) ? WISH_CHIPS[status] : undefined) ?? ACTIVE_CHIP;
}

const groupOf = (wish: Wish) => (wish.status === 'ACTIVE' ? 0 : wish.status === 'PAUSED' ? 1 : 2);

/** Active wishes first, then paused, then the rest, each group in server order. */
export function orderWishes(wishes: readonly Wish[]): Wish[] {
  return wishes
    .map((wish, index) => ({ wish, index }))
    .sort((a, b) => groupOf(a.wish) - groupOf(b.wish) || a.index - b.index)
    .map(({ wish }) => wish);
}

const share = (quest: WishQuest) => {
  const total = quest.progress_total ?? 0;
  return total > 0 ? (quest.progress_current ?? 0) / total : 0;
};

/** One quest's bar, in whole percent (0 without a total). */
export function questPercent(quest: WishQuest): number {
  return Math.round(share(quest) * 100);
}

/** The mean progress of the quests as a rounded percentage, and the widest window in days. */
export function overallProgress(quests: readonly WishQuest[]): { percent: number; days: number } {
  if (quests.length === 0) return { percent: 0, days: 0 };
  const mean = quests.reduce((sum, quest) => sum + share(quest), 0) / quests.length;
  return { percent: Math.round(mean * 100), days: Math.max(...quests.map((quest) => quest.progress_total ?? 0)) };
}

/** "dd/mm" of a creation date. */
export function sinceDate(iso: string): string {
  const date = new Date(iso);
  return Number.isFinite(date.getTime()) ? date.toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit' }) : '';
}
