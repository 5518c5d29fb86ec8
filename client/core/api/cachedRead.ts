import { storageUserId } from '../storage/accountData';
import { AppStorage } from '../storage/appStorage';
import { ANONYMOUS_STORAGE_USER, CACHED_READ_KEY_PREFIX } from '../storage/keys';
import { ApiError, SESSION_CHANGED_STATUS, statusOf } from './apiError';

const ACCOUNT_CHANGED_MESSAGE = 'A conta mudou durante a leitura.';
/** The oldest stored answer still shown when the server cannot give a fresh one. */
const CACHED_READ_MAX_AGE_MS = 86_400_000;
/** Failures for which another account's or a refused answer must never stand in. */
const NO_FALLBACK_STATUSES = new Set([401, 403, SESSION_CHANGED_STATUS]);

export interface CachedAnswer<T> {
  data: T;
  /** True when `data` is the stored copy because the server could not be read. */
  stale: boolean;
  /** Epoch ms when `data` was read from the server. */
  at: number;
}

interface StoredAnswer {
  at: number;
  data: unknown;
}

function cachedReadKey(name: string): string {
  return `${CACHED_READ_KEY_PREFIX}${storageUserId() ?? ANONYMOUS_STORAGE_USER}:${name}`;
}

function readStored(key: string): StoredAnswer | null {
  try {
    const stored = JSON.parse(AppStorage.getItem(key) ?? 'null') as Partial<StoredAnswer> | null;
    return typeof stored?.at === 'number' && Number.isFinite(stored.at) ? { at: stored.at, data: stored.data } : null;
  } catch {
    return null;
  }
}

function store(key: string, answer: StoredAnswer): void {
  try {
    AppStorage.setItem(key, JSON.stringify(answer));
  } catch {
    // A full or unavailable storage only costs the fallback copy.
  }
}

/**
 * Runs `loader` and keeps its answer per account under `name`; when the server cannot be read,
 * answers the stored copy of at most 24 hours, marked stale. Refusals (401, 403) and answers
 * across an account change never fall back.
 */
export async function cachedRead<T>(name: string, loader: () => Promise<T>): Promise<CachedAnswer<T>> {
  const key = cachedReadKey(name);
  let data: T;
  try {
    data = await loader();
  } catch (error) {
    const status = statusOf(error);
    if ((status !== undefined && NO_FALLBACK_STATUSES.has(status)) || cachedReadKey(name) !== key) throw error;
    const stored = readStored(key);
    if (stored === null || Date.now() - stored.at > CACHED_READ_MAX_AGE_MS) throw error;
    return { data: stored.data as T, stale: true, at: stored.at };
  }
  if (cachedReadKey(name) !== key) throw new ApiError(ACCOUNT_CHANGED_MESSAGE, SESSION_CHANGED_STATUS);
  const at = Date.now();
  store(key, { at, data });
  return { data, stale: false, at };
}
