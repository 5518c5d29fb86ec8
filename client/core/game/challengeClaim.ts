import type { DailyChallenge } from './gameRecords';

/** A finished challenge whose reward was not taken yet is claimed as soon as it is seen. */
export function shouldClaimChallenge(challenge: DailyChallenge | null | undefined): boolean {
  return challenge?.concluido === true && challenge.recompensa_reivindicada === false;
}
