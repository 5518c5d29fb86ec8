import { HOME_KEY } from './catalogue';

/**
 * A route in its one written form: no leading "#" or "/", nothing from the first "?" or "#" on, no
 * trailing "/"; the empty route is home.
 */
export function normaliseRoute(route: string): string {
  const path = route.replace(/^#/, '').replace(/^\/+/, '').split(/[?#]/, 1)[0] ?? '';
  return path.replace(/\/+$/, '') || HOME_KEY;
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/** The route's segments, decoded, without empty ones. */
export function routeSegments(route: string): string[] {
  return normaliseRoute(route).split('/').filter(Boolean).map(decodeSegment);
}
