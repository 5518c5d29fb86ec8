import { clamp, easeOutQuart } from './easing';

export type IntroState = 'pending' | 'standby' | 'full' | 'short' | 'none' | 'dive';

/** The opening intros that fly in from a distance. */
export const OPENING_INTROS = {
  full: { durationMs: 2900, startDistance: 74 },
  short: { durationMs: 1150, startDistance: 20 },
} as const;

export type OpeningKind = keyof typeof OPENING_INTROS;

/** The panel forms once an opening intro passes this progress. */
export const INTRO_FORM_AT = 0.78;

/** How far past the stand-off the camera still is at progress `t` of an opening intro. */
export function openingDistance(kind: OpeningKind, t: number): number {
  return OPENING_INTROS[kind].startDistance * (1 - easeOutQuart(t));
}

export function openingTravel(kind: OpeningKind, t: number): number {
  return kind === 'full' ? 0.8 * Math.sin(Math.PI * Math.min(1.2 * t, 1)) : 0;
}

/** The radius out to which the field is revealed; the opening intros grow it from the hub. */
export function revealRadius(state: IntroState, t: number, running: boolean): number {
  if (state === 'pending') return 0;
  if (running && state === 'full') return 240 * clamp((t - 0.2) / 0.8, 0, 1) ** 1.7;
  if (running && state === 'short') return 26 + 240 * t ** 1.4;
  return 1000;
}

/** The intro value handed to the overlay. */
export function overlayIntroValue(state: IntroState, t: number, running: boolean): number {
  if (!running || state === 'standby' || state === 'dive' || state === 'none') return 1;
  if (state === 'short') return 0.62 + 0.38 * t;
  if (state === 'pending') return 0;
  return t;
}
