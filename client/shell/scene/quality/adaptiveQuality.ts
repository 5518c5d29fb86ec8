/** Frames whose work is averaged before the pixel ratio may drop. */
const WINDOW_FRAMES = 90;
/** An average frame's work at or above this lowers the pixel ratio. */
const SLOW_FRAME_MS = 28;
/** The caps applied on the first and second slow window. */
const CAPS = [1, 0.75] as const;

/** The starting pixel ratio: the device's, but no more than 1.25 on compact hosts and 1.5 otherwise. */
export function basePixelRatio(deviceRatio: number, compact: boolean): number {
  return Math.min(deviceRatio, compact ? 1.25 : 1.5);
}

/** Lowers the pixel-ratio cap (never raising it) when frames are slow on average. */
export class AdaptiveQuality {
  private total = 0;
  private frames = 0;
  private drops = 0;
  cap = Number.POSITIVE_INFINITY;

  /** Records one frame's work; answers true when the cap just dropped. */
  record(frameMs: number): boolean {
    this.total += frameMs;
    this.frames += 1;
    if (this.frames < WINDOW_FRAMES) return false;
    const average = this.total / this.frames;
    this.total = 0;
    this.frames = 0;
    const next = CAPS[this.drops];
    if (average < SLOW_FRAME_MS || next === undefined) return false;
    this.cap = next;
    this.drops += 1;
    return true;
  }
}
