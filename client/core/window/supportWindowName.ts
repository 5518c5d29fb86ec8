/** A support window is opened with this name followed by its hand-shake nonce. */
export const SUPPORT_WINDOW_PREFIX = 'tevra-support:';

export function isSupportWindowName(name: string): boolean {
  return name.startsWith(SUPPORT_WINDOW_PREFIX);
}
