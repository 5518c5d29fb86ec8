import { CHUNK_RELOAD_KEY } from '../../core/storage/keys';

function reloadMark(): string | null {
  try {
    return window.sessionStorage.getItem(CHUNK_RELOAD_KEY);
  } catch {
    return null;
  }
}

/** Leaves the mark for the reload; false when it cannot be kept, so that no reload loop can start. */
function markReload(): boolean {
  try {
    window.sessionStorage.setItem(CHUNK_RELOAD_KEY, String(Date.now()));
    return true;
  } catch {
    return false;
  }
}

function forgetReload(): void {
  try {
    window.sessionStorage.removeItem(CHUNK_RELOAD_KEY);
  } catch {
    // Nothing to forget without storage.
  }
}

/**
 * Loads a page's code. The usual cause of a failure is a bundle replaced by an update while the
 * window ran, so the first failure reloads the window once (and never settles). A failure after
 * that reload is raised. Code that loads clears the mark, so a later failure may reload again.
 */
export async function loadPageCode<T>(load: () => Promise<T>, reloadWindow: () => void): Promise<T> {
  let code: T;
  try {
    code = await load();
  } catch (error) {
    if (reloadMark() !== null || !markReload()) throw error;
    reloadWindow();
    return new Promise<never>(() => undefined);
  }
  forgetReload();
  return code;
}
