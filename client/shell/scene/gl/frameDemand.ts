/**
 * How soon the scene draws again: on the next frame, at the slow resting pace, or not until
 * something changes. A software rasteriser pays for every frame of the field's drift, so the
 * drift slows to a few frames a second once nothing has happened for a while.
 */
export type FrameDemand = 'next' | 'slow' | 'none';

export interface FrameState {
  /** The page is shown (not hidden, not minimised). */
  visible: boolean;
  /** Motion is on: the field drifts even when nothing else changes. */
  moving: boolean;
  /** Something changed since the last frame: a slot, the palette, the size, a look input. */
  changed: boolean;
  /** A flight, the intro, the dive, a look drag or its spring-back, an effect or a level still on its way. */
  animating: boolean;
  /** Time since the last change or input, in ms. */
  sinceActivityMs: number;
}

/** The drift keeps its full frame rate this long after the last change or input. */
export const RESTING_AFTER_MS = 3000;
/**
 * Time between two frames of the resting drift. A rasteriser on the CPU spends about 100 ms of a
 * core on one frame of the field, so it rests at one frame a second: a tenth of a core at most.
 */
export function restingFrameMs(software: boolean): number {
  return software ? 1000 : 250;
}

export function frameDemand(state: FrameState): FrameDemand {
  if (!state.visible) return 'none';
  if (state.changed || state.animating) return 'next';
  if (!state.moving) return 'none';
  return state.sinceActivityMs < RESTING_AFTER_MS ? 'next' : 'slow';
}
