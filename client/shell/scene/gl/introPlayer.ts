import { clamp } from '../motion/easing';
import { INTRO_FORM_AT, OPENING_INTROS, openingDistance, openingTravel, overlayIntroValue, revealRadius } from '../motion/intro';
import type { IntroState, OpeningKind } from '../motion/intro';

/** What one frame of an opening brings. */
export interface OpeningStep {
  /** How far beyond the stand-off the camera still is. */
  distance: number;
  travel: number;
  /** The opening passed the point where the panel starts forming. */
  form: boolean;
  /** The opening reached its end in this frame. */
  done: boolean;
}

/**
 * Where the scene stands between the standby before a login and the openings after it: which
 * intro shows, whether it runs, and how far it has come.
 */
export class IntroPlayer {
  private current: IntroState = 'pending';
  private playing = false;
  private progress = 0;
  private startMs = 0;
  private formed = false;

  get state(): IntroState {
    return this.current;
  }

  get running(): boolean {
    return this.playing;
  }

  /** An opening flies in (the standby, which also runs, is not one). */
  get opening(): boolean {
    return this.playing && this.current !== 'standby';
  }

  /** 0..1: how far the current intro has come. */
  get t(): number {
    return this.progress;
  }

  get revealRadius(): number {
    return revealRadius(this.current, this.progress, this.playing);
  }

  get overlayValue(): number {
    return overlayIntroValue(this.current, this.progress, this.playing);
  }

  /** Starts an opening; answers how far beyond the stand-off the camera starts. */
  open(kind: OpeningKind, now: number): number {
    this.set(kind, true, 0, now, false);
    return openingDistance(kind, 0);
  }

  standby(now: number): void {
    this.set('standby', true, 1, now, false);
  }

  /** Shows `state` as finished, with nothing left to play. */
  settle(state: IntroState): void {
    this.set(state, false, 1, 0, true);
  }

  /** Stops what runs; answers whether that was an opening. */
  end(): boolean {
    const wasOpening = this.opening;
    this.playing = false;
    this.progress = 1;
    return wasOpening;
  }

  /** Moves a running opening on to `now`. */
  advance(now: number): OpeningStep {
    const kind = this.current as OpeningKind;
    this.progress = clamp((now - this.startMs) / OPENING_INTROS[kind].durationMs, 0, 1);
    const form = this.progress > INTRO_FORM_AT && !this.formed;
    if (form) this.formed = true;
    return {
      distance: openingDistance(kind, this.progress),
      travel: openingTravel(kind, this.progress),
      form,
      done: this.progress >= 1,
    };
  }

  private set(state: IntroState, running: boolean, t: number, startMs: number, formed: boolean): void {
    this.current = state;
    this.playing = running;
    this.progress = t;
    this.startMs = startMs;
    this.formed = formed;
  }
}
