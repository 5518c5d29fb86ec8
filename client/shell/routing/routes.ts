/** The route a hash names: without its "#" and one optional leading "/". */
export function routeOfHash(hash: string): string {
  return hash.replace(/^#/, '').replace(/^\//, '');
}

/** The page key a hash names: the first segment of its route. */
export function pageKeyOfHash(hash: string): string {
  return routeOfHash(hash).split(/[/?#]/, 1)[0] ?? '';
}
