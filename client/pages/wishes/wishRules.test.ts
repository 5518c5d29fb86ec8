import { describe, expect, it } from 'vitest';
import type { Wish, WishQuest } from '../../core/api/areas/wishes';
import { orderWishes, overallProgress, questPercent, wishChip } from './wishRules';

const quest = (current: number, total: number): WishQuest => ({ id: `${current}/${total}`, title: 'q', progress_current: current, progress_total: total });

describe('wish progress', () => {
  it.each([
    { quests: [quest(5, 10), quest(0, 10)], percent: 25, days: 10 },
    { quests: [quest(3, 3), quest(1, 0)], percent: 50, days: 3 },
    { quests: [quest(1, 3), quest(2, 90)], percent: 18, days: 90 },
    { quests: [], percent: 0, days: 0 },
  ])('averages the quests: $percent% over $days days', ({ quests, percent, days }) => {
    expect(overallProgress(quests)).toEqual({ percent, days });
  });

  it('gives a quest without a total an empty bar', () => {
    expect(questPercent(quest(4, 0))).toBe(0);
    expect(questPercent(quest(1, 3))).toBe(33);
  });
});

describe('wish list order', () => {
  it('puts active wishes first, then paused, then the rest, each in server order', () => {
    const wishes: Wish[] = [
      { id: 'p1', title: '', status: 'PAUSED' },
      { id: 'c1', title: '', status: 'COMPLETED' },
      { id: 'a1', title: '', status: 'ACTIVE' },
      { id: 'p2', title: '', status: 'PAUSED' },
      { id: 'a2', title: '', status: 'ACTIVE' },
    ];
    expect(orderWishes(wishes).map((wish) => wish.id)).toEqual(['a1', 'a2', 'p1', 'p2', 'c1']);
  });

  it('reads an unknown status as active', () => {
    expect(wishChip('SOMETHING')).toEqual({ label: 'ATIVO', tone: 'ok' });
    expect(wishChip('ABANDONED')).toEqual({ label: 'ABANDONADO', tone: 'bad' });
  });
});
