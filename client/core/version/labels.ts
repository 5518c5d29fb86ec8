const FULL_REVISION = /^[0-9a-f]{40}/;
const LOCAL_SUFFIX = '-local';

/** A commit revision shortened to 7 characters, with " local" for a build with uncommitted changes. */
export function revisionLabel(revision: string): string {
  if (!FULL_REVISION.test(revision)) return revision;
  return revision.slice(0, 7) + (revision.endsWith(LOCAL_SUFFIX) ? ' local' : '');
}

/** The operating system as the user knows it, from the web view's platform text. */
export function platformLabel(platform: string): string {
  if (/mac/i.test(platform)) return 'Mac';
  if (/win/i.test(platform)) return 'Windows';
  return 'Desktop';
}

export function buildTooltip(revision: string, builtAt: string): string {
  return `Compilação ${revision} • ${new Date(builtAt).toLocaleString('pt-BR')}`;
}
