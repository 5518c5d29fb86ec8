/** Routes of the app's places. A route's first segment is its page key; its hash is "#/" and the route. */
export const Route = {
  home: 'game',
  assistant: 'architect',
  board: 'board',
  study: 'study',
  routines: 'routines',
  journey: 'journey',
  wishes: 'wishes',
  projects: 'projects',
  nativeCheck: 'native-check',
} as const;

/** The hash of a route, as links and `location.hash` take it. */
export function hashOf(route: string): string {
  return `#/${route}`;
}
