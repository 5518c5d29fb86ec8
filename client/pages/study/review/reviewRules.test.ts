import { describe, expect, it } from 'vitest';
import { EMPTY_TALLY, intervalText, retrievedPercent, statsAfter, tallyAfter } from './reviewRules';

describe('intervalText', () => {
  it.each([
    [0, 'amanhã'],
    [1, 'amanhã'],
    [2, 'em 2 dias'],
    [29, 'em 29 dias'],
    [40, 'em 1 mês'],
    [45, 'em 2 meses'],
    [400, 'em 13 meses'],
  ])('%i days reads "%s"', (days, text) => {
    expect(intervalText(days)).toBe(text);
  });
});

describe('tallyAfter', () => {
  it('counts a flashcard as retrieved from grade 3, not at grade 2', () => {
    const hard = tallyAfter(EMPTY_TALLY, { nota: 2, intervalo_dias: 2, exp_awarded: 1 }, 2);
    expect(hard).toEqual({ reviewed: 1, retrieved: 0, points: 1 });
    const good = tallyAfter(hard, { nota: 3, intervalo_dias: 3 }, 3);
    expect(good).toEqual({ reviewed: 2, retrieved: 1, points: 1 });
    expect(retrievedPercent(good)).toBe(50);
  });

  it('counts a wrong quiz as not retrieved whatever grade the server counted', () => {
    const wrong = tallyAfter(EMPTY_TALLY, { correct: false, nota: 3, intervalo_dias: 1, exp_awarded: 1 }, null);
    expect(wrong.retrieved).toBe(0);
    expect(tallyAfter(wrong, { correct: true, nota: 3, intervalo_dias: 3 }, null).retrieved).toBe(1);
  });

  it('reads no one reviewed as 0%', () => {
    expect(retrievedPercent(EMPTY_TALLY)).toBe(0);
  });
});

describe('statsAfter', () => {
  it('drops the points left by an award and stops at zero', () => {
    const stats = { total: 5, due_today: 2, exp_remaining: 1 };
    expect(statsAfter(stats, 2)).toEqual({ ...stats, exp_remaining: 0 });
    expect(statsAfter(stats, 0)).toBe(stats);
    expect(statsAfter(null, 2)).toBeNull();
  });
});
