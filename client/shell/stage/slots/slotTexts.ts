import type { Shelf } from '../../hub/catalogue';

const MOUTH_TITLES_SHOWN = 3;
export const CLOSED_MOUTH_TEXT = 'Fechado nesta conta';

/** The small line under a corridor's label: its first shelves, and how many more there are. */
export function mouthLine(shelves: readonly Shelf[]): string {
  if (shelves.length === 0) return CLOSED_MOUTH_TEXT;
  const shown = shelves.slice(0, MOUTH_TITLES_SHOWN).map((shelf) => shelf.title).join(' · ');
  const more = shelves.length - MOUTH_TITLES_SHOWN;
  return more > 0 ? `${shown} · +${more}` : shown;
}

const GHOST_LINES = { fewest: 3, most: 7, default: 5 } as const;

/** Widths, in percent, of a ghost card's placeholder lines. */
export function ghostLineWidths(count: number = GHOST_LINES.default): number[] {
  const lines = Math.min(GHOST_LINES.most, Math.max(GHOST_LINES.fewest, count));
  return Array.from({ length: lines }, (_, line) => 88 - ((line * 37) % 45));
}
