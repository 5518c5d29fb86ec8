import type { ChallengeGoal, DailyActivity, GameProfile } from './gameRecords';

function percentOf(value: number | undefined, whole: number | undefined): number {
  return Math.min(100, ((value ?? 0) / Math.max(1, whole ?? 0)) * 100);
}

/** How far into the current level, in percent (a zero divisor counts as 1). */
export function pointsMeter(profile: GameProfile): number {
  return percentOf(profile.exp, profile.exp_to_next);
}

/** Points still needed for the next level, never below 0. */
export function pointsMissing(profile: GameProfile): number {
  return Math.max(0, (profile.exp_to_next ?? 0) - (profile.exp ?? 0));
}

export function nextLevel(profile: GameProfile): number {
  return (profile.level ?? 0) + 1;
}

export function energyMeter(profile: GameProfile): number {
  return percentOf(profile.stamina_current, profile.stamina_max);
}

export function challengeMeter(goal: ChallengeGoal): number {
  return percentOf(goal.progresso, goal.alvo);
}

/** True only when today's record exists and says the target was missed. */
export function dailyActivityMissed(daily: DailyActivity | null | undefined): boolean {
  return daily != null && daily.target_met === false;
}
