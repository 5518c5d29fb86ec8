import type { SessionUser } from '../session/sessionRecord';
import { isSupportWindow } from '../window/windowKind';
import { CACHED_READ_KEY_PREFIX, NOTES_USER_KEY, SUPPORT_SESSION_KEY } from './keys';

/** Prefixes of the local-storage keys that hold one account's data. */
const accountDataPrefixes = new Set<string>([CACHED_READ_KEY_PREFIX]);

/**
 * Names prefixes of local-storage keys that hold one account's data, so that those keys go when
 * another account signs in. Each area registers its own before any session is restored.
 */
export function registerAccountData(prefixes: readonly string[]): void {
  for (const prefix of prefixes) accountDataPrefixes.add(prefix);
}

function holdsAccountData(key: string): boolean {
  for (const prefix of accountDataPrefixes) if (key.startsWith(prefix)) return true;
  return false;
}

/** The `user_id` inside stored JSON that holds a user (`{user_id}`) or a session (`{user: {user_id}}`). */
function storedUserId(json: string | null, pick: (parsed: unknown) => unknown): string | null {
  if (json === null) return null;
  try {
    const id = pick(JSON.parse(json));
    return typeof id === 'string' && id !== '' ? id : null;
  } catch {
    return null;
  }
}

const userIdOf = (value: unknown) => (value as { user_id?: unknown } | null)?.user_id;
const sessionUserIdOf = (value: unknown) => userIdOf((value as { user?: unknown } | null)?.user ?? null);

/** The account whose local data this device holds now, by "notes_user". */
export function deviceAccountUserId(): string | null {
  return storedUserId(window.localStorage.getItem(NOTES_USER_KEY), userIdOf);
}

/** The user id that per-account keys are scoped with. */
export function storageUserId(): string | null {
  if (isSupportWindow) {
    return storedUserId(window.sessionStorage.getItem(SUPPORT_SESSION_KEY), sessionUserIdOf);
  }
  return deviceAccountUserId();
}

/** Removes every local-storage key that holds one account's data. */
export function purgeAccountData(): void {
  const storage = window.localStorage;
  const keys: string[] = [];
  for (let i = 0; i < storage.length; i += 1) {
    const key = storage.key(i);
    if (key !== null) keys.push(key);
  }
  for (const key of keys) {
    if (holdsAccountData(key)) storage.removeItem(key);
  }
}

/** Hands the device's local data over to this user: another account's data is purged first. */
export function claimDeviceForUser(user: SessionUser): void {
  const previous = deviceAccountUserId();
  if (previous !== null && previous !== user.user_id) purgeAccountData();
  window.localStorage.setItem(NOTES_USER_KEY, JSON.stringify(user));
}
