import type { Vec3 } from '../../hub/corridors';

/** Kinds of segment, as the segment shader tells them apart. */
export const SegmentKind = { lattice: 0, frame: 1, data: 2 } as const;

/** The corridor index of the central cube's edges; strands of no corridor carry −1. */
export const CUBE_CORRIDOR = 6;
export const NO_CORRIDOR = -1;

export interface StrandLook {
  halfWidth: number;
  intensity: number;
  /** 0 silver … 1 accent. */
  tint: number;
  kind: number;
  corridor: number;
  /** Shown only in full immersion. */
  extra: boolean;
  /** Follows the camera in whole cells. */
  snap: boolean;
}

export interface Segment extends StrandLook {
  a: Vec3;
  b: Vec3;
  seed: number;
}

export interface Dot {
  position: Vec3;
  sizePx: number;
  intensity: number;
  tint: number;
  seed: number;
  snap: boolean;
}

export interface Glyph {
  position: Vec3;
  direction: Vec3;
  size: number;
  intensity: number;
  tint: number;
  strandSeed: number;
  glyphSeed: number;
  corridor: number;
  extra: boolean;
  snap: boolean;
}

export interface StrandField {
  segments: Segment[];
  dots: Dot[];
  glyphs: Glyph[];
}
