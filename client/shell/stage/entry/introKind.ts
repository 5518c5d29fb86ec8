import type { IntroKind } from '../../scene/TesseractScene';
import type { HubTarget } from '../../hub/hubTarget';

/** After this long away, opening at the Núcleo plays the full intro. */
export const FULL_INTRO_AFTER_MS = 21_600_000;

export interface IntroFacts {
  moving: boolean;
  loginInProgress: boolean;
  target: HubTarget;
  /** Epoch ms of the last intro. */
  lastOpening: number;
  now: number;
}

/** The intro of the first flight after entry. */
export function introKind({ moving, loginInProgress, target, lastOpening, now }: IntroFacts): IntroKind {
  if (!moving) return 'none';
  if (loginInProgress) return 'dive';
  if (target.kind !== 'home') return 'none';
  return now - lastOpening > FULL_INTRO_AFTER_MS ? 'full' : 'short';
}
