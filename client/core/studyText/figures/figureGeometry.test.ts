import { describe, expect, it } from 'vitest';
import { barsOf } from './bars';
import { numberOr, rangeOr } from './figureData';
import { curvePath, curvePieces, curvesOf, plotWindowOf } from './functionPlot';
import { rightTriangleOf } from './rightTriangle';
import { angleAfterKey, angleArcPath, angleTowards } from './trigCircle';

describe('numbers in a figure', () => {
  it.each<[string, unknown, number]>([
    ['a number', 2.5, 2.5],
    ['a numeric text', ' -3 ', -3],
    ['an empty text', '', 7],
    ['a word', 'três', 7],
    ['infinity', Infinity, 7],
    ['null', null, 7],
    ['a boolean', true, 7],
    ['a list', [4], 7],
  ])('reads %s', (_case, value, expected) => {
    expect(numberOr(value, 7)).toBe(expected);
  });

  it.each<[string, unknown, [number, number]]>([
    ['a pair in order', [0, 10], [0, 10]],
    ['numeric texts', ['-1', '1'], [-1, 1]],
    ['a pair out of order as the default', [3, 1], [-6.3, 6.3]],
    ['an empty pair as the default', [2, 2], [-6.3, 6.3]],
    ['a missing end as the default', [1], [-6.3, 6.3]],
    ['not a list as the default', 'x', [-6.3, 6.3]],
  ])('reads a range from %s', (_case, value, expected) => {
    expect(rangeOr(value, [-6.3, 6.3])).toEqual(expected);
  });
});

describe('function plots', () => {
  it('keeps known functions in order, with default factors, labels and series colours', () => {
    const curves = curvesOf({ funcoes: [{ nome: 'seno' }, { nome: 'cos', a: '2' }, null, { nome: 'sin', b: 'x', rotulo: 'f(x)' }, { nome: 'toString' }] });
    expect(curves).toEqual([
      { name: 'cos', a: 2, b: 1, label: 'cos(x)', colour: '#818cf8' },
      { name: 'sin', a: 1, b: 1, label: 'f(x)', colour: '#34d399' },
    ]);
  });

  it('maps the window onto the frame with one decimal', () => {
    const window = plotWindowOf({ dominio: [0, 1], imagem: [0, 1] });
    const path = curvePath(curvePieces({ name: 'quadratica', a: 1, b: 1 }, window), window);
    expect(path.startsWith('M26.0 174.0 L27.2 174.0')).toBe(true);
    expect(path.endsWith('L310.0 8.0')).toBe(true);
    expect(path.match(/[ML]/g)).toHaveLength(241);
  });

  it('leaves gaps where a tangent leaves the range instead of joining its branches', () => {
    const window = plotWindowOf({});
    const pieces = curvePieces({ name: 'tan', a: 1, b: 1 }, window);
    // From −6.3 to 6.3 the asymptotes at ±π/2 and ±3π/2 part the tangent into five branches.
    expect(pieces).toHaveLength(5);
    for (const piece of pieces) {
      for (const [, y] of piece) expect(Math.abs(y)).toBeLessThanOrEqual(2);
      const xs = piece.map(([x]) => x);
      expect(xs.at(-1)! - xs[0]!).toBeLessThan(Math.PI);
    }
  });

  it('leaves out values that are not finite and pieces of one sample', () => {
    const window = plotWindowOf({ dominio: [-1, 1], imagem: [-100, 100] });
    const pieces = curvePieces({ name: 'ln', a: 1, b: 1 }, window);
    expect(pieces).toHaveLength(1);
    expect(pieces[0]![0]![0]).toBeGreaterThan(0);
    expect(curvePieces({ name: 'sqrt', a: 1, b: 1 }, plotWindowOf({ dominio: [-1, 0] }))).toEqual([]);
  });
});

describe('right triangles', () => {
  it.each<[string, Record<string, unknown>, number, number]>([
    ['the 3-4-5 triangle by default', {}, 3, 4],
    ['zero legs as the defaults', { oposto: 0, adjacente: '0' }, 3, 4],
    ['negative legs as their lengths', { oposto: -5, adjacente: -12 }, 5, 12],
  ])('draws %s', (_case, figure, opposite, adjacent) => {
    const triangle = rightTriangleOf(figure);
    expect([triangle.opposite, triangle.adjacent]).toEqual([opposite, adjacent]);
    expect(triangle.hypotenuse).toBeCloseTo(Math.hypot(opposite, adjacent));
  });

  it('fits the triangle into the drawing with its angle at the lower left', () => {
    const wide = rightTriangleOf({ oposto: 1, adjacente: 10 });
    expect(wide.corners).toEqual({ angle: [46, 166], right: [276, 166], top: [276, 143] });
    const tall = rightTriangleOf({ oposto: 10, adjacente: 1, rotulo_angulo: 'α' });
    expect(tall.corners.top).toEqual([60, 26]);
    expect(tall.angleDegrees).toBeCloseTo(84.29, 2);
    expect(tall.angleName).toBe('α');
  });
});

describe('the trigonometric circle', () => {
  it.each<[string, number, number, number]>([
    ['to the right is 0°', 200, 100, 0],
    ['straight up is 90°', 160, 10, 90],
    ['to the left is 180°', 100, 100, 180],
    ['straight down is 270°', 160, 190, 270],
    ['just below the right is nearly 360°, kept under it', 226, 100.01, 0],
    ['a diagonal to one decimal', 220, 40, 45],
    ['the point (226, 62) is 29.9°', 226, 62, 29.9],
  ])('turns the pointer into an angle: %s', (_case, x, y, degrees) => {
    expect(angleTowards(x, y)).toBe(degrees);
  });

  it('takes the large arc only above 180°', () => {
    expect(angleArcPath(90)).toBe('M180.0 100.0 A20 20 0 0 0 160.0 80.0');
    expect(angleArcPath(270)).toBe('M180.0 100.0 A20 20 0 1 0 160.0 120.0');
    expect(angleArcPath(360)).toBe('');
  });

  it.each<[string, number, string, number | null]>([
    ['right arrow one degree up', 30, 'ArrowRight', 31],
    ['down arrow past zero wraps round', 0.5, 'ArrowDown', 359.5],
    ['page up fifteen degrees, wrapping', 350, 'PageUp', 5],
    ['home back to zero', 123, 'Home', 0],
    ['another key does nothing', 30, 'Enter', null],
  ])('moves with the keyboard: %s', (_case, degrees, key, expected) => {
    expect(angleAfterKey(degrees, key)).toBe(expected);
  });
});

describe('bars', () => {
  it('draws the first eight numeric items, the largest magnitude at full height', () => {
    const itens = [{ rotulo: 'negativo', valor: -4 }, { rotulo: 'texto', valor: 'x' }, { rotulo: 'um rótulo muito longo', valor: '2' }];
    const bars = barsOf({ itens: [...itens, ...Array.from({ length: 10 }, (_, index) => ({ rotulo: index, valor: 1 }))] });
    expect(bars).toHaveLength(8);
    expect(bars.map((bar) => bar.label).slice(0, 3)).toEqual(['negativo', 'um rótulo ', '0']);
    expect(bars[0]).toMatchObject({ value: -4, height: 148, x: 30, width: 278 / 8 - 8, colour: '#818cf8' });
    expect(bars[1]).toMatchObject({ height: 74, x: 26 + 278 / 8 + 4, colour: '#34d399' });
    expect(bars[4]!.colour).toBe('#818cf8');
  });

  it('draws bars of zero height when every value is zero', () => {
    expect(barsOf({ itens: [{ valor: 0 }, { valor: 0 }] }).map((bar) => bar.height)).toEqual([0, 0]);
    expect(barsOf({ itens: 'nada' })).toEqual([]);
  });
});
