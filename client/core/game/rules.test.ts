import { describe, expect, it } from 'vitest';
import { shouldClaimChallenge } from './challengeClaim';
import { challengeMeter, dailyActivityMissed, energyMeter, nextLevel, pointsMeter, pointsMissing } from './meters';
import { penaltyLabel, penaltyTimeLeft } from './penalties';
import { isQuestOverdue, questProgress } from './quests';
import { streakText } from './vocabulary';

describe('meters', () => {
  it.each([
    ['halfway', { exp: 50, exp_to_next: 100 }, 50],
    ['a zero divisor counts as one', { exp: 0.5, exp_to_next: 0 }, 50],
    ['capped at full', { exp: 3, exp_to_next: 0 }, 100],
    ['an empty profile', {}, 0],
  ])('points meter: %s', (_, profile, percent) => {
    expect(pointsMeter(profile)).toBe(percent);
  });

  it('counts the points still missing and the next level', () => {
    expect(pointsMissing({ exp: 120, exp_to_next: 100 })).toBe(0);
    expect(pointsMissing({ exp: 20, exp_to_next: 100 })).toBe(80);
    expect(nextLevel({})).toBe(1);
    expect(nextLevel({ level: 4 })).toBe(5);
  });

  it('measures energy and the challenge against at least one', () => {
    expect(energyMeter({ stamina_current: 30, stamina_max: 120 })).toBe(25);
    expect(energyMeter({ stamina_current: 30, stamina_max: 0 })).toBe(100);
    expect(challengeMeter({ progresso: 2, alvo: 4 })).toBe(50);
    expect(challengeMeter({})).toBe(0);
  });

  it.each([
    [null, false],
    [{}, false],
    [{ target_met: true }, false],
    [{ target_met: false }, true],
  ])('daily activity %j missed: %s', (daily, missed) => {
    expect(dailyActivityMissed(daily)).toBe(missed);
  });
});

describe('the daily challenge claim', () => {
  it.each([
    [{ concluido: true, recompensa_reivindicada: false }, true],
    [{ concluido: true, recompensa_reivindicada: true }, false],
    [{ concluido: false, recompensa_reivindicada: false }, false],
    [{ concluido: true }, false],
    [null, false],
  ])('%j claims: %s', (challenge, claims) => {
    expect(shouldClaimChallenge(challenge)).toBe(claims);
  });
});

describe('quests', () => {
  const now = Date.UTC(2026, 0, 10, 12);

  it.each([
    [{ progress_current: 1, progress_total: 3 }, 33],
    [{ progress_current: 2, progress_total: 3 }, 67],
    [{ progress_current: 2, progress_total: 0 }, null],
    [{}, null],
  ])('progress of %j is %s', (quest, percent) => {
    expect(questProgress(quest)).toBe(percent);
  });

  it.each([
    ['an active quest past its deadline', { status: 'ACTIVE', deadline: '2026-01-10T11:59:00Z' }, true],
    ['an active quest still in time', { status: 'ACTIVE', deadline: '2026-01-10T12:01:00Z' }, false],
    ['a completed quest past its deadline', { status: 'COMPLETED', deadline: '2026-01-09T00:00:00Z' }, false],
    ['a quest without a deadline', { status: 'ACTIVE', deadline: null }, false],
    ['a deadline that is not a date', { status: 'ACTIVE', deadline: 'amanhã' }, false],
  ])('%s is overdue: %s', (_, quest, overdue) => {
    expect(isQuestOverdue(quest, now)).toBe(overdue);
  });
});

describe('penalties', () => {
  const now = Date.UTC(2026, 0, 10, 12);
  const inHours = (hours: number) => new Date(now + hours * 3_600_000).toISOString();

  it.each([
    [-2, 'termina agora'],
    [0.4, 'termina agora'],
    [5, 'termina em 5h'],
    [23.6, 'termina em 1d'],
    [60, 'termina em 3d'],
  ])('%s hours left reads "%s"', (hours, text) => {
    expect(penaltyTimeLeft(inHours(hours), now)).toBe(text);
  });

  it('names the known types and shows the code of the others', () => {
    expect(penaltyLabel('OVERDUE')).toBe('Tarefa vencida');
    expect(penaltyLabel('INACTIVITY')).toBe('Dia sem atividade');
    expect(penaltyLabel('MYSTERY')).toBe('MYSTERY');
    expect(penaltyLabel('toString')).toBe('toString');
  });
});

describe('streak text', () => {
  it.each([
    [1, false, '1 dia'],
    [0, false, '0 dias'],
    [7, true, '7d'],
  ])('%s days (short %s) reads "%s"', (days, short, text) => {
    expect(streakText(days, short)).toBe(text);
  });
});
