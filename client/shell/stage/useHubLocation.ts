import { useCallback, useMemo, useState } from 'react';
import type { ModuleMap } from '../root/modules';
import { useLocationHash } from '../routing/useLocationHash';
import { resolveTarget } from '../hub/hubTarget';
import type { HubTarget } from '../hub/hubTarget';
import { normaliseRoute } from '../hub/route';
import { buildShelfMap } from '../hub/shelfMap';
import type { ShelfMap } from '../hub/shelfMap';
import type { StudySummary } from '../hub/studySummary';

/** The shell document answers any path; opened at /admin with no hash, the window asks for the console. */
const ADMIN_PATH = '/admin';
const ADMIN_ROUTE = 'admin';

function currentRoute(hash: string): string {
  if (hash === '' && window.location.pathname === ADMIN_PATH) return ADMIN_ROUTE;
  return normaliseRoute(hash);
}

export interface HubLocation {
  map: ShelfMap;
  target: HubTarget;
  /** Navigates to a route; going where the window already is resolves it again. */
  go: (route: string) => void;
}

/** The shelves this account may open, and where in the hub the window's hash puts the user. */
export function useHubLocation(modules: ModuleMap, adminAccess: boolean, study: StudySummary): HubLocation {
  const hash = useLocationHash();
  const [resolutions, setResolutions] = useState(0);
  const route = currentRoute(hash);
  const map = useMemo(
    () => buildShelfMap({ modules, adminAccess, study, wantedRoute: route }),
    [modules, adminAccess, study, route],
  );
  // `resolutions` makes a go to the current route give a fresh target, so the scene is asked again.
  const target = useMemo(() => resolveTarget(route, map), [route, map, resolutions]);
  const go = useCallback((next: string) => {
    const wanted = normaliseRoute(next);
    if (normaliseRoute(window.location.hash) === wanted) setResolutions((count) => count + 1);
    else window.location.hash = `/${wanted}`;
  }, []);
  return { map, target, go };
}
