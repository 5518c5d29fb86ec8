import { HOME_KEY, PAPER_ROOM, pageKeyOf, roomOf, SHELF_CATALOGUE, STUDY_KEY } from './catalogue';
import type { Shelf } from './catalogue';
import { CORRIDOR_IDS, corridorOf } from './corridors';
import type { CorridorId, Vec3 } from './corridors';
import { HOME_POSE, ORIGIN, poseAt, roomPosition, shelfPosition } from './geometry';
import type { Pose } from './geometry';
import { routeSegments } from './route';
import type { ShelfMap } from './shelfMap';

export const HOME_SLOT = 'home';

/** A location in the hub: home, a shelf, or a room behind a shelf. */
export interface HubTarget {
  kind: 'home' | 'shelf' | 'room';
  slot: string;
  /** The page key: the shelf key's first segment, "game" at home. */
  key: string;
  shelfKey: string;
  /** The hash path this target stands for. */
  path: string;
  arm?: CorridorId;
  index?: number;
  shelf?: Shelf;
  room?: string;
  /** What follows the room in the path: a lesson id, a paper id. */
  param?: string;
  position: Vec3;
  pose: Pose;
  /** At home: the shelf the route named but this account may not open. */
  blocked?: Shelf;
}

export function homeTarget(blocked?: Shelf): HubTarget {
  return {
    kind: 'home',
    slot: HOME_SLOT,
    key: HOME_KEY,
    shelfKey: HOME_KEY,
    path: HOME_KEY,
    position: ORIGIN,
    pose: HOME_POSE,
    ...(blocked ? { blocked } : {}),
  };
}

export const shelfSlot = (shelfKey: string) => `shelf/${shelfKey}`;
export const roomSlot = (shelfKey: string) => `room/${shelfKey}`;

interface Found {
  shelf: Shelf;
  arm: CorridorId;
  index: number;
}

function findShelf(shelfKey: string, map: ShelfMap): Found | null {
  for (const arm of CORRIDOR_IDS) {
    const index = map[arm].findIndex((shelf) => shelf.key === shelfKey);
    if (index >= 0) return { shelf: map[arm][index] as Shelf, arm, index };
  }
  for (const arm of CORRIDOR_IDS) {
    const shelf = SHELF_CATALOGUE[arm].find((entry) => entry.key === shelfKey);
    if (shelf) return { shelf, arm, index: -1 };
  }
  return null;
}

/** The longest leading part of the segments that names a shelf, and how many segments it took. */
function longestShelfPrefix(segments: readonly string[], map: ShelfMap): { found: Found; used: number } | null {
  for (let used = segments.length; used > 0; used -= 1) {
    const found = findShelf(segments.slice(0, used).join('/'), map);
    if (found) return { found, used };
  }
  return null;
}

/** Track shelves name their rooms; the other shelves with rooms have only the reading room. */
const isTrackShelf = (shelf: Shelf) => shelf.key.startsWith(`${STUDY_KEY}/`);

/**
 * The location a route names. Unknown routes are home; a shelf this account may not open is home
 * with the shelf as `blocked`; segments after a shelf open a room when the shelf has rooms and
 * the room exists, and are ignored otherwise.
 */
export function resolveTarget(route: string, map: ShelfMap): HubTarget {
  const segments = routeSegments(route);
  if (segments.length === 0 || segments[0] === HOME_KEY) return homeTarget();
  const match = longestShelfPrefix(segments, map);
  if (!match) return homeTarget();
  const { shelf, arm, index } = match.found;
  if (index < 0) return homeTarget(shelf);
  const corridor = corridorOf(arm);
  const base = { key: pageKeyOf(shelf.key), shelfKey: shelf.key, arm, index, shelf };
  const rest = segments.slice(match.used);
  if (rest.length > 0 && shelf.rooms) {
    const [roomId, param] = isTrackShelf(shelf)
      ? [rest[0] as string, rest.slice(1).join('/')]
      : [PAPER_ROOM, rest.join('/')];
    if (roomOf(roomId)) {
      const position = roomPosition(corridor, index);
      return {
        ...base,
        kind: 'room',
        slot: roomSlot(shelf.key),
        path: [shelf.key, ...rest].join('/'),
        room: roomId,
        param,
        position,
        pose: poseAt(position, corridor),
      };
    }
  }
  const position = shelfPosition(corridor, index);
  return { ...base, kind: 'shelf', slot: shelfSlot(shelf.key), path: shelf.key, position, pose: poseAt(position, corridor) };
}
