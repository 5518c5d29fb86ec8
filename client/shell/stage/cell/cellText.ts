import { roomOf, STUDY_KEY } from '../../hub/catalogue';
import { corridorOf } from '../../hub/corridors';
import type { HubTarget } from '../../hub/hubTarget';
import type { ShelfMap } from '../../hub/shelfMap';

/** Pages that live on while the user moves between their own shelves and rooms. */
const PAGES_KEPT_ACROSS_SHELVES = new Set([STUDY_KEY, 'papers']);

/** Which page instance the cell holds: one per page for the study and papers pages, else one per shelf. */
export function cellIdentity(target: HubTarget): string {
  return PAGES_KEPT_ACROSS_SHELVES.has(target.key) ? target.key : target.shelfKey;
}

/** The line above the cell's title: where the shelf or room stands. */
export function cellEyebrow(target: HubTarget, map: ShelfMap): string {
  if (!target.arm) return '';
  const corridor = corridorOf(target.arm);
  if (target.kind === 'room') {
    return `${corridor.label.toUpperCase()} › ${(target.shelf?.title ?? '').toUpperCase()} · ATRÁS DA ESTANTE`;
  }
  const count = map[target.arm].length;
  const position = count > 1 ? ` · ESTANTE ${(target.index ?? 0) + 1} DE ${count}` : '';
  return `${corridor.label}${position} · ${corridor.where}`.toUpperCase();
}

export function cellTitle(target: HubTarget): string {
  return target.kind === 'room' ? (roomOf(target.room ?? '')?.title ?? '') : (target.shelf?.title ?? '');
}
