import { CORRIDORS } from '../../hub/corridors';
import type { CorridorId, Vec3 } from '../../hub/corridors';
import { HubGeometry } from '../../hub/geometry';
import { CUBE_CORRIDOR, NO_CORRIDOR, SegmentKind } from './fieldRecords';
import type { StrandField, StrandLook } from './fieldRecords';
import { mulberry32 } from './random';

const C = HubGeometry.cellSize;
/** Corridor half-width: strands run on walls this far from the corridor's axis. */
const R = C / 2;
const FIELD_SEED = 7;
const GLYPH_SEED = 29;
/** Strands are cut into pieces no longer than this, so each quad stays short on screen. */
const PIECE_LENGTH = 5;
const GLYPH_SIZE = 0.24;
const GLYPH_GAP = 0.15;
const GLYPH_SKIP = 0.14;

/** Sizes of the field at full size and compact. */
const FieldSize = {
  full: {
    corridorCells: 12, latticeHalf: 5, dots: 700, filaments: 1100, longStrands: 32, plainLong: 20, crossStrands: 12,
    plainCross: 8, barCodes: 2, cellDots: 9, longGlyphs: 0.13, crossGlyphs: 0.15,
  },
  compact: {
    corridorCells: 9, latticeHalf: 4, dots: 380, filaments: 500, longStrands: 16, plainLong: 11, crossStrands: 6,
    plainCross: 4, barCodes: 1, cellDots: 5, longGlyphs: 0.09, crossGlyphs: 0.1,
  },
} as const;

const AXES: readonly Vec3[] = [[1, 0, 0], [0, 1, 0], [0, 0, 1]];

const point = (...terms: [Vec3, number][]): Vec3 => {
  const p: [number, number, number] = [0, 0, 0];
  for (const [v, k] of terms) {
    p[0] += v[0] * k;
    p[1] += v[1] * k;
    p[2] += v[2] * k;
  }
  return p;
};

const axisPoint = (coords: Record<number, number>): Vec3 => [coords[0] ?? 0, coords[1] ?? 0, coords[2] ?? 0];

/** The two unit axes across a corridor's direction. */
function acrossAxes(direction: Vec3): [Vec3, Vec3] {
  const along = direction.findIndex((c) => c !== 0);
  const [e1, e2] = AXES.filter((_, i) => i !== along);
  return [e1 as Vec3, e2 as Vec3];
}

/**
 * Builds the hub's strand field: the endless lattice, the six corridors with their wall strands,
 * the central cube, dots and glyph runs. The same density table always gives the same field.
 */
export function generateField(density: Readonly<Partial<Record<CorridorId, number>>>, compact: boolean): StrandField {
  const size = compact ? FieldSize.compact : FieldSize.full;
  const u = mulberry32(FIELD_SEED);
  const glyphU = mulberry32(GLYPH_SEED);
  const chance = (q: number) => u() < q;
  const f = size.latticeHalf;
  const p = size.corridorCells;
  const field: StrandField = { segments: [], dots: [], glyphs: [] };
  let seedCount = 0;
  /** Spreads seeds evenly over 0..1 without taking draws from the generators. */
  const nextSeed = () => (seedCount++ * 0.6180339887498949) % 1;
  const latticeCoord = () => (Math.floor(u() * 2 * f) - f + 0.5) * C;

  const addDot = (position: Vec3, sizePx: number, intensity: number, tint: number, snap: boolean) => {
    field.dots.push({ position, sizePx, intensity, tint, seed: nextSeed(), snap });
  };

  const addGlyphRun = (a: Vec3, b: Vec3, look: StrandLook, seed: number, probability: number) => {
    if (glyphU() > probability) return;
    const length = Math.hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    const direction: Vec3 = [(b[0] - a[0]) / length, (b[1] - a[1]) / length, (b[2] - a[2]) / length];
    const count = Math.min(Math.floor(length / GLYPH_GAP), 6 + Math.floor(16 * glyphU()));
    if (count < 4) return;
    const offset = glyphU() * (length - GLYPH_GAP * count);
    const intensity = 0.45 + 0.55 * glyphU();
    for (let i = 0; i < count; i += 1) {
      if (glyphU() < GLYPH_SKIP) continue;
      field.glyphs.push({
        position: point([a, 1], [direction, offset + GLYPH_GAP * i]),
        direction,
        size: GLYPH_SIZE,
        intensity,
        tint: look.tint,
        strandSeed: seed,
        glyphSeed: glyphU(),
        corridor: look.corridor,
        extra: look.extra,
        snap: look.snap,
      });
    }
  };

  /** Adds a strand cut into equal pieces, and maybe a run of glyphs along it. */
  const addStrand = (a: Vec3, b: Vec3, look: StrandLook, glyphChance = 0) => {
    const seed = nextSeed();
    const length = Math.hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    const pieces = Math.max(1, Math.ceil(length / PIECE_LENGTH));
    for (let i = 0; i < pieces; i += 1) {
      const from: Vec3 = point([a, 1 - i / pieces], [b, i / pieces]);
      const to: Vec3 = point([a, 1 - (i + 1) / pieces], [b, (i + 1) / pieces]);
      field.segments.push({ ...look, a: from, b: to, seed });
    }
    if (glyphChance > 0) addGlyphRun(a, b, look, seed, glyphChance);
  };

  const addSegment = (a: Vec3, b: Vec3, look: StrandLook) => {
    field.segments.push({ ...look, a, b, seed: nextSeed() });
  };

  const lattice: StrandLook = {
    halfWidth: 0.65, intensity: 0.1, tint: 0.16, kind: SegmentKind.lattice, corridor: NO_CORRIDOR, extra: false, snap: true,
  };
  for (let b = 0; b < 3; b += 1) {
    const n = (b + 1) % 3;
    const h = (b + 2) % 3;
    for (let m = -f; m < f; m += 1) {
      for (let w = -f; w < f; w += 1) {
        for (let k = -f; k <= f; k += 1) {
          const start = axisPoint({ [n]: (m + 0.5) * C, [h]: (w + 0.5) * C, [b]: (k - 0.5) * C });
          addSegment(start, point([start, 1], [AXES[b] as Vec3, C]), lattice);
        }
      }
    }
  }

  for (let i = 0; i < size.dots; i += 1) {
    const onNode = chance(0.35);
    const position: Vec3 = onNode
      ? [latticeCoord(), latticeCoord(), latticeCoord()]
      : [(2 * u() - 1) * f * C, (2 * u() - 1) * f * C, (2 * u() - 1) * f * C];
    addDot(position, onNode ? 1.9 : 1.2, onNode ? 0.9 : 0.45, chance(0.3) ? 0.8 : 0.1, true);
  }

  for (let i = 0; i < size.filaments; i += 1) {
    const axis = Math.floor(u() * 3);
    const others = [(axis + 1) % 3, (axis + 2) % 3] as const;
    const coords: Record<number, number> = { [others[0]]: latticeCoord(), [others[1]]: latticeCoord() };
    const shifted = others[chance(0.5) ? 0 : 1];
    coords[shifted] = (coords[shifted] ?? 0) + (u() - 0.5) * C;
    coords[axis] = (2 * u() - 1) * f * C;
    const start = axisPoint(coords);
    const length = C * (0.3 + 1.6 * u());
    const look: StrandLook = {
      halfWidth: 0.55, intensity: 0.1 + 0.18 * u(), tint: chance(0.25) ? 0.9 : 0.15, kind: SegmentKind.data,
      corridor: NO_CORRIDOR, extra: false, snap: true,
    };
    addStrand(start, point([start, 1], [AXES[axis] as Vec3, length]), look, 0.15);
  }

  CORRIDORS.forEach((corridor, index) => {
    const s = density[corridor.id] ?? 1;
    const d = corridor.direction;
    const [e1, e2] = acrossAxes(d);
    const frame = (halfWidth: number, intensity: number, tint: number): StrandLook => ({
      halfWidth, intensity, tint, kind: SegmentKind.frame, corridor: index, extra: false, snap: false,
    });
    const corners: [number, number][] = [[-1, -1], [1, -1], [1, 1], [-1, 1]];
    for (const [c1, c2] of corners) {
      for (let i = 0; i < p; i += 1) {
        addSegment(point([e1, c1 * R], [e2, c2 * R], [d, (i + 0.5) * C]), point([e1, c1 * R], [e2, c2 * R], [d, (i + 1.5) * C]), frame(1.15, 0.86, 0.28));
      }
    }
    for (let i = 0; i <= p; i += 1) {
      const ring = corners.map(([c1, c2]) => point([e1, c1 * R], [e2, c2 * R], [d, (i + 0.5) * C]));
      ring.forEach((corner, k) => addSegment(corner, ring[(k + 1) % 4] as Vec3, frame(1, 0.55, 0.38)));
      for (const corner of ring) addDot(corner, 2.4, 0.9, chance(0.5) ? 0.75 : 0.15, false);
    }

    const walls: [Vec3, number, Vec3][] = [[e1, R, e2], [e1, -R, e2], [e2, R, e1], [e2, -R, e1]];
    const end = (p + 0.5) * C;
    const data = (halfWidth: number, intensity: number, tint: number, extra: boolean): StrandLook => ({
      halfWidth, intensity, tint, kind: SegmentKind.data, corridor: index, extra, snap: false,
    });
    for (let i = 0; i < p; i += 1) {
      for (const [normal, offset, inWall] of walls) {
        const onWall = (across: number, along: number) => point([normal, offset], [inWall, across], [d, along]);
        const longCount = Math.round(size.longStrands * s);
        const plainLong = Math.round(size.plainLong * s);
        for (let j = 0; j < longCount; j += 1) {
          const extra = j >= plainLong;
          const x = (2 * u() - 1) * 0.98 * R;
          const start = (i + 0.5 + u()) * C;
          const length = C * (0.25 + 2.6 * u() * u());
          const bright = chance(extra ? 0.12 : 0.04);
          const halfWidth = bright ? 1 : 0.6 + 0.35 * u();
          const intensity = bright ? 0.9 : 0.15 + 0.6 * u() * u();
          const tint = chance(0.28) ? 0.85 + 0.15 * u() : 0.25 * u();
          addStrand(onWall(x, start), onWall(x, Math.min(start + length, end)), data(halfWidth, intensity, tint, extra), size.longGlyphs);
        }
        const crossCount = Math.round(size.crossStrands * s);
        const plainCross = Math.round(size.plainCross * s);
        for (let j = 0; j < crossCount; j += 1) {
          const along = (i + 0.5 + u()) * C;
          const x0 = (2 * u() - 1) * R;
          const x1 = Math.min(Math.max(x0 + (2 * u() - 1) * 0.8 * C, -R), R);
          const look = data(0.55 + 0.35 * u(), 0.14 + 0.4 * u(), chance(0.3) ? 0.9 : 0.2 * u(), j >= plainCross);
          addStrand(onWall(x0, along), onWall(x1, along), look, size.crossGlyphs);
        }
        for (let j = 0; j < size.barCodes; j += 1) {
          const along = (i + 0.5 + u()) * C;
          const x0 = (2 * u() - 1) * 0.7 * R;
          const bars = 8 + Math.floor(16 * u());
          const reach = C * (0.06 + 0.12 * u());
          for (let k = 0; k < bars; k += 1) {
            const x = x0 + 0.09 * k;
            if (Math.abs(x) > R) break;
            const half = reach * (0.6 + 0.6 * u());
            addSegment(onWall(x, along - half), onWall(x, along + half), data(0.6, 0.22 + 0.36 * u(), chance(0.2) ? 0.9 : 0.1, j > 0));
          }
        }
      }
      for (let k = 0; k < size.cellDots; k += 1) {
        const position = point([e1, (2 * u() - 1) * R], [e2, (2 * u() - 1) * R], [d, (i + 0.5 + u()) * C]);
        addDot(position, 1.2 + 2 * u(), 0.5 + 0.9 * u(), chance(0.35) ? 0.8 : 0.05, false);
      }
    }
  });

  const cube: StrandLook = {
    halfWidth: 1.2, intensity: 0.78, tint: 0.5, kind: SegmentKind.frame, corridor: CUBE_CORRIDOR, extra: false, snap: false,
  };
  for (let axis = 0; axis < 3; axis += 1) {
    const [o1, o2] = [(axis + 1) % 3, (axis + 2) % 3];
    for (const [c1, c2] of [[-1, -1], [1, -1], [1, 1], [-1, 1]] as const) {
      const from = axisPoint({ [o1]: c1 * R, [o2]: c2 * R, [axis]: -R });
      addStrand(from, axisPoint({ [o1]: c1 * R, [o2]: c2 * R, [axis]: R }), cube);
    }
  }
  return field;
}
