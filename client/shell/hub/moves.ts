import { HOME_KEY } from './catalogue';
import type { CorridorId } from './corridors';
import type { HubTarget } from './hubTarget';
import type { ShelfMap } from './shelfMap';

/** The route of a corridor's first shelf; null for a corridor without shelves. */
export function corridorRoute(arm: CorridorId, map: ShelfMap): string | null {
  return map[arm][0]?.key ?? null;
}

/** One shelf along the corridor (+1) or back (−1): before the first is home, past the last is nowhere. */
export function stepRoute(target: HubTarget, map: ShelfMap, delta: 1 | -1): string | null {
  if (target.kind !== 'shelf' || !target.arm || target.index === undefined) return null;
  const index = target.index + delta;
  if (index < 0) return HOME_KEY;
  return map[target.arm][index]?.key ?? null;
}

/** From a room to its shelf, from a shelf home; nowhere from home. */
export function backRoute(target: HubTarget): string | null {
  if (target.kind === 'room') return target.shelfKey;
  if (target.kind === 'shelf') return HOME_KEY;
  return null;
}
