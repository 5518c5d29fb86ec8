import { roomOf } from './catalogue';
import { corridorOf } from './corridors';
import type { HubTarget } from './hubTarget';
import type { ShelfMap } from './shelfMap';

export const HOME_LABEL = 'Núcleo';
const TITLE_SUFFIX = ': tevra';

function shelfLabel(target: HubTarget, map: ShelfMap): string {
  if (!target.arm || !target.shelf) return HOME_LABEL;
  const corridor = corridorOf(target.arm);
  const count = map[target.arm].length;
  if (count > 1) return `${corridor.label}: ${target.shelf.title} (${(target.index ?? 0) + 1} de ${count})`;
  return corridor.label === target.shelf.title ? corridor.label : `${corridor.label}: ${target.shelf.title}`;
}

/** Where the user is, in words: for the live region and the window title. */
export function locationLabel(target: HubTarget, map: ShelfMap): string {
  if (target.kind === 'home') return HOME_LABEL;
  const label = shelfLabel(target, map);
  const room = target.room ? roomOf(target.room) : undefined;
  return room ? `${label}, ${room.title}` : label;
}

export function windowTitle(label: string): string {
  return `${label}${TITLE_SUFFIX}`;
}
