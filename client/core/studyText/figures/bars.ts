import { numberOr, recordsOf, seriesColour, textOf } from './figureData';
import type { Figure } from './figureData';

const MAX_BARS = 8;
const TALLEST = 148;
const ROW_WIDTH = 278;
const SLOT_INSET = 4;
/** Where the bars stand and where their row starts, in drawing units. */
export const BAR_BASE = 170;
const ROW_LEFT = 26;
const LABEL_CHARACTERS = 10;

export interface Bar {
  label: string;
  value: number;
  x: number;
  width: number;
  height: number;
  colour: string;
}

/**
 * The first eight items with a numeric value as bars: the largest magnitude fills the full height
 * and each bar takes its slot less a gap of 4 on each side.
 */
export function barsOf(figure: Figure): Bar[] {
  const items = recordsOf(figure.itens)
    .map((item) => ({ label: typeof item.rotulo === 'number' ? String(item.rotulo) : textOf(item.rotulo), value: numberOr(item.valor, Number.NaN) }))
    .filter((item) => Number.isFinite(item.value))
    .slice(0, MAX_BARS);
  const largest = Math.max(0, ...items.map((item) => Math.abs(item.value))) || 1;
  const slot = ROW_WIDTH / Math.max(1, items.length);
  return items.map((item, index) => ({
    label: item.label.slice(0, LABEL_CHARACTERS),
    value: item.value,
    x: ROW_LEFT + index * slot + SLOT_INSET,
    width: slot - 2 * SLOT_INSET,
    height: (Math.abs(item.value) / largest) * TALLEST,
    colour: seriesColour(index),
  }));
}
