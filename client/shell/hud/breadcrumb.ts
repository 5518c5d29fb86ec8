import { Route } from '../../core/routes';
import type { HudHub, HudShelfMap, HudTarget } from './hudTypes';

/** One step of the location trail: a link when it has a route, the current place when marked so. */
export interface Crumb {
  text: string;
  route?: string;
  current?: boolean;
}

const HOME_CRUMB = 'NÚCLEO';

/** The trail from the Núcleo to where the user is, in capitals. */
export function breadcrumb(target: HudTarget, shelves: HudShelfMap, hub: HudHub): Crumb[] {
  const corridor = hub.corridors.find((c) => c.id === target.arm);
  if (target.kind === 'home' || !corridor || !target.shelf) return [{ text: HOME_CRUMB, current: true }];
  const list = shelves[corridor.id] ?? [];
  const inRoom = target.kind === 'room';
  const several = list.length > 1;
  const crumbs: Crumb[] = [{ text: HOME_CRUMB, route: Route.home }];
  const first = list[0];
  crumbs.push(
    (several || inRoom) && first
      ? { text: corridor.label.toUpperCase(), route: first.key }
      : { text: corridor.label.toUpperCase(), current: true },
  );
  if (several) {
    const shelf = target.shelf.title.toUpperCase();
    crumbs.push(inRoom ? { text: shelf, route: target.shelf.key } : { text: shelf, current: true });
  }
  if (inRoom) {
    const room = hub.rooms.find((r) => r.id === target.room);
    crumbs.push({ text: (room?.title ?? '').toUpperCase(), current: true });
  }
  return crumbs;
}
