/** A lesson figure as it arrives from the server; every field may be missing or of the wrong type. */
export interface Figure {
  kind?: unknown;
  caption?: unknown;
  interativo?: unknown;
  funcoes?: unknown;
  dominio?: unknown;
  imagem?: unknown;
  oposto?: unknown;
  adjacente?: unknown;
  rotulo_angulo?: unknown;
  angulo_graus?: unknown;
  itens?: unknown;
  html?: unknown;
  altura?: unknown;
}

/** The drawing area every figure shares, in its own units. */
export const CANVAS = { width: 320, height: 200 } as const;
/** The plot frame inside it: a margin of 26 on the left and at the bottom. */
export const FRAME = { left: 26, right: 310, top: 8, bottom: 174 } as const;
/** The colours of successive series, repeating. */
export const SERIES_COLOURS = ['#818cf8', '#34d399', '#fbbf24', '#f472b6'] as const;

export function seriesColour(index: number): string {
  return SERIES_COLOURS[index % SERIES_COLOURS.length]!;
}

/** A numeric field as a number when it converts to a finite one (a number or a numeric text), else `fallback`. */
export function numberOr(value: unknown, fallback: number): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : fallback;
  if (typeof value === 'string' && value.trim() !== '') {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : fallback;
  }
  return fallback;
}

/** A text field, or '' when it is not text. */
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** A [from, to] pair of numbers; the fallback when either end is not a number or they are not in order. */
export function rangeOr(value: unknown, fallback: readonly [number, number]): [number, number] {
  if (!Array.isArray(value)) return [...fallback];
  const from = numberOr(value[0], Number.NaN);
  const to = numberOr(value[1], Number.NaN);
  return Number.isFinite(from) && Number.isFinite(to) && from < to ? [from, to] : [...fallback];
}

/** Fields of the objects in a list field; anything that is not an object is left out. */
export function recordsOf(value: unknown): Record<string, unknown>[] {
  if (!Array.isArray(value)) return [];
  return value.filter((item): item is Record<string, unknown> => typeof item === 'object' && item !== null);
}

/** Figures that invite the reader to explore: those marked interactive, and every widget. */
export function isInteractive(figure: Figure): boolean {
  return figure.interativo === true || figure.kind === 'widget';
}

/** A coordinate written with one decimal, as every path and position of a figure is. */
export function coordinate(value: number): string {
  return value.toFixed(1);
}
