import { describe, expect, it } from 'vitest';
import { CORRIDOR_DENSITY } from '../../hub/corridors';
import { CUBE_CORRIDOR, SegmentKind } from './fieldRecords';
import { generateField } from './generateField';

const full = generateField(CORRIDOR_DENSITY, false);

const latticeCount = (field: ReturnType<typeof generateField>) => {
  const first = field.segments.findIndex((segment) => segment.kind !== SegmentKind.lattice);
  return first === -1 ? field.segments.length : first;
};

describe('strand field', () => {
  it.each([
    [false, 3300],
    [true, 1728],
  ])('compact %s starts with %s lattice segments, one cell long each', (compact, count) => {
    const field = compact ? generateField(CORRIDOR_DENSITY, true) : full;
    expect(latticeCount(field)).toBe(count);
    const [first] = field.segments;
    expect(Math.hypot(first!.b[0] - first!.a[0], first!.b[1] - first!.a[1], first!.b[2] - first!.a[2])).toBeCloseTo(10, 9);
  });

  it('comes out the same every time', () => {
    const again = generateField(CORRIDOR_DENSITY, false);
    expect(again.segments.length).toBe(full.segments.length);
    expect(again.glyphs).toEqual(full.glyphs);
    expect(again.dots[500]).toEqual(full.dots[500]);
  });

  it('cuts data strands into pieces no longer than 5 units', () => {
    const lengths = full.segments
      .filter((segment) => segment.kind === SegmentKind.data)
      .map(({ a, b }) => Math.hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]));
    expect(Math.max(...lengths)).toBeLessThanOrEqual(5 + 1e-9);
  });

  it('only the lattice, its dots and its filaments follow the camera', () => {
    expect(full.segments.filter((segment) => segment.snap).every((segment) => segment.corridor === -1)).toBe(true);
    expect(full.segments.some((segment) => segment.snap && segment.kind === SegmentKind.data)).toBe(true);
    expect(full.segments.filter((segment) => segment.corridor >= 0).every((segment) => !segment.snap)).toBe(true);
    expect(full.glyphs.some((glyph) => glyph.snap)).toBe(true);
  });

  it('a corridor with density 0 keeps its rails, rings and corner dots but has no wall strands', () => {
    const field = generateField({ ...CORRIDOR_DENSITY, objetivos: 0 }, false);
    const objetivos = field.segments.filter((segment) => segment.corridor === 3);
    expect(objetivos.filter((segment) => segment.kind === SegmentKind.frame)).toHaveLength(4 * 12 + 4 * 13);
    expect(objetivos.filter((segment) => segment.kind === SegmentKind.data).length).toBeGreaterThan(0);
    const wallStrands = (f: ReturnType<typeof generateField>) =>
      f.segments.filter((segment) => segment.corridor === 3 && segment.kind === SegmentKind.data && segment.halfWidth !== 0.6);
    expect(wallStrands(field)).toHaveLength(0);
    expect(wallStrands(full).length).toBeGreaterThan(1000);
  });

  it('the central cube has twelve edges of side 10, in two pieces each', () => {
    const cube = full.segments.filter((segment) => segment.corridor === CUBE_CORRIDOR);
    expect(cube).toHaveLength(24);
    expect(cube.every(({ a, b }) => [...a, ...b].every((c) => Math.abs(c) <= 5))).toBe(true);
  });

  it('extra strands exist only in the corridors', () => {
    const extras = full.segments.filter((segment) => segment.extra);
    expect(extras.length).toBeGreaterThan(0);
    expect(extras.every((segment) => segment.corridor >= 0 && segment.corridor < CUBE_CORRIDOR)).toBe(true);
  });
});
