/** At most this many frames are averaged before the quality may drop. */
const WINDOW_FRAMES = 90;
/** An average frame at or above this lowers the quality. */
const SLOW_FRAME_MS = 28;
/** A window also ends once this much frame time piled up, so very slow frames are judged quickly. */
const WINDOW_MS = WINDOW_FRAMES * SLOW_FRAME_MS;
/** The pixel-ratio caps applied on the first and second slow window. */
const PIXEL_RATIO_CAPS = [1, 0.75] as const;
/** Frames this slow also thin the field: a software rasteriser pays for every strand, whatever the pixel ratio. */
const THIN_FROM_MS = 2 * SLOW_FRAME_MS;
/** The frame time a thinned field aims at. */
const AIM_MS = 20;
const LEAST_SHARE = 0.1;
/** Where a software rasteriser starts, so its first frames do not take seconds. */
const SOFTWARE_START = { pixelRatioCap: 0.75, fieldShare: 0.2 } as const;

/** The starting pixel ratio: the device's, but no more than 1.25 on compact hosts and 1.5 otherwise. */
export function basePixelRatio(deviceRatio: number, compact: boolean): number {
  return Math.min(deviceRatio, compact ? 1.25 : 1.5);
}

/**
 * Lowers the quality (never raising it) while frames are slow on average: the pixel-ratio cap
 * first, and for frames far over budget also the share of the field that is drawn.
 */
export class AdaptiveQuality {
  private total = 0;
  private frames = 0;
  private drops = 0;
  pixelRatioCap = Number.POSITIVE_INFINITY;
  /** Share of the field's strands, dots and glyphs drawn, 0..1. */
  fieldShare = 1;

  /** Starts low on a rasteriser that runs on the CPU; the frame times still lower it further. */
  startLow(): void {
    this.pixelRatioCap = SOFTWARE_START.pixelRatioCap;
    this.fieldShare = SOFTWARE_START.fieldShare;
    this.drops = PIXEL_RATIO_CAPS.length;
  }

  /** Records one frame's time; answers true when the quality just dropped. */
  record(frameMs: number): boolean {
    this.total += frameMs;
    this.frames += 1;
    if (this.frames < WINDOW_FRAMES && this.total < WINDOW_MS) return false;
    const average = this.total / this.frames;
    this.total = 0;
    this.frames = 0;
    if (average < SLOW_FRAME_MS) return false;
    let dropped = false;
    const cap = PIXEL_RATIO_CAPS[this.drops];
    if (cap !== undefined) {
      this.pixelRatioCap = cap;
      this.drops += 1;
      dropped = true;
    }
    if (average >= THIN_FROM_MS && this.fieldShare > LEAST_SHARE) {
      this.fieldShare = Math.max(LEAST_SHARE, this.fieldShare * Math.min(0.6, AIM_MS / average));
      dropped = true;
    }
    return dropped;
  }
}
