import { coordinate, FRAME, numberOr, rangeOr, recordsOf, seriesColour, textOf } from './figureData';
import type { Figure } from './figureData';

interface KnownFunction {
  label: string;
  apply: (x: number) => number;
}

/** The functions a plot can draw, by their name in a figure. */
export const FUNCTIONS: Record<string, KnownFunction> = {
  sin: { label: 'sen(x)', apply: Math.sin },
  cos: { label: 'cos(x)', apply: Math.cos },
  tan: { label: 'tan(x)', apply: Math.tan },
  exp: { label: 'eˣ', apply: Math.exp },
  ln: { label: 'ln(x)', apply: Math.log },
  log: { label: 'log(x)', apply: Math.log10 },
  log2: { label: 'log₂(x)', apply: Math.log2 },
  sqrt: { label: '√x', apply: Math.sqrt },
  quadratica: { label: 'x²', apply: (x) => x * x },
  cubica: { label: 'x³', apply: (x) => x * x * x },
  inversa: { label: '1/x', apply: (x) => 1 / x },
  modulo: { label: '|x|', apply: Math.abs },
};

export const DEFAULT_DOMAIN = [-6.3, 6.3] as const;
export const DEFAULT_RANGE = [-2, 2] as const;
export const SAMPLES = 241;

/** One curve y = a · f(b · x). */
export interface Curve {
  name: string;
  a: number;
  b: number;
  label: string;
  colour: string;
}

export interface PlotWindow {
  domain: [number, number];
  range: [number, number];
}

/** The curves of a plot, in order, with unknown function names left out. */
export function curvesOf(figure: Figure): Curve[] {
  return recordsOf(figure.funcoes)
    .filter((entry) => typeof entry.nome === 'string' && Object.hasOwn(FUNCTIONS, entry.nome))
    .map((entry, index) => {
      const name = entry.nome as string;
      return {
        name,
        a: numberOr(entry.a, 1),
        b: numberOr(entry.b, 1),
        label: textOf(entry.rotulo) || FUNCTIONS[name]!.label,
        colour: seriesColour(index),
      };
    });
}

export function plotWindowOf(figure: Figure): PlotWindow {
  return { domain: rangeOr(figure.dominio, DEFAULT_DOMAIN), range: rangeOr(figure.imagem, DEFAULT_RANGE) };
}

export function plotX(x: number, { domain: [x0, x1] }: PlotWindow): number {
  return FRAME.left + ((x - x0) / (x1 - x0)) * (FRAME.right - FRAME.left);
}

export function plotY(y: number, { range: [y0, y1] }: PlotWindow): number {
  return FRAME.bottom - ((y - y0) / (y1 - y0)) * (FRAME.bottom - FRAME.top);
}

/**
 * The pieces of a curve inside the window: a value that is not finite or leaves the range ends a
 * piece, so asymptotes leave gaps instead of vertical lines; pieces of one sample are dropped.
 */
export function curvePieces(curve: Pick<Curve, 'name' | 'a' | 'b'>, plotWindow: PlotWindow): [number, number][][] {
  const apply = FUNCTIONS[curve.name]?.apply;
  if (!apply) return [];
  const [x0, x1] = plotWindow.domain;
  const [y0, y1] = plotWindow.range;
  const pieces: [number, number][][] = [];
  let piece: [number, number][] = [];
  const endPiece = () => {
    if (piece.length >= 2) pieces.push(piece);
    piece = [];
  };
  for (let index = 0; index < SAMPLES; index += 1) {
    const x = x0 + ((x1 - x0) * index) / (SAMPLES - 1);
    let y: number;
    try {
      y = curve.a * apply(curve.b * x);
    } catch {
      y = Number.NaN;
    }
    if (Number.isFinite(y) && y >= y0 && y <= y1) piece.push([x, y]);
    else endPiece();
  }
  endPiece();
  return pieces;
}

/** The SVG path of a curve's pieces, each piece its own subpath. */
export function curvePath(pieces: [number, number][][], plotWindow: PlotWindow): string {
  return pieces
    .map((piece) =>
      piece.map(([x, y], index) => `${index === 0 ? 'M' : 'L'}${coordinate(plotX(x, plotWindow))} ${coordinate(plotY(y, plotWindow))}`).join(' '),
    )
    .join(' ');
}
