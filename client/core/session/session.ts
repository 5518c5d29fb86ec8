import { claimDeviceForUser, purgeAccountData } from '../storage/accountData';
import { NOTES_TOKEN_KEY, NOTES_USER_KEY, SUPPORT_SESSION_KEY } from '../storage/keys';
import { isSupportWindow } from '../window/windowKind';
import { desktopBackend } from './desktopBackend';
import { INVALID_SESSION_MESSAGE, isValidSessionRecord, parseSessionRecord } from './sessionRecord';
import type { SessionRecord } from './sessionRecord';
import { SessionStore } from './sessionStore';

const SIGN_IN_CANCELLED_MESSAGE = 'O login foi cancelado.';
const SUPPORT_SIGN_IN_MESSAGE = 'Encerre a janela de suporte para entrar em outra conta.';
const NOT_SUPPORT_WINDOW_MESSAGE = 'Abra uma janela de suporte.';

/** What the server answers to a successful sign-in or sign-up. */
export interface SignInResponse {
  token: string;
  user_id: string;
  email: string;
  name: string;
}

const store = new SessionStore(desktopBackend);

function supportSession(): SessionRecord | null {
  try {
    return parseSessionRecord(window.sessionStorage.getItem(SUPPORT_SESSION_KEY));
  } catch {
    return null;
  }
}

export function currentSession(): SessionRecord | null {
  return isSupportWindow ? supportSession() : store.get();
}

export function sessionToken(): string | null {
  return currentSession()?.token ?? null;
}

export function sessionUserId(): string | null {
  return currentSession()?.user.user_id ?? null;
}

/** Brings back the session saved on this device; without one, the device keeps no account data. */
export async function restoreSession(): Promise<SessionRecord | null> {
  if (isSupportWindow) return currentSession();
  window.localStorage.removeItem(NOTES_TOKEN_KEY);
  const record = await store.restore();
  if (record) {
    claimDeviceForUser(record.user);
  } else {
    purgeAccountData();
    window.localStorage.removeItem(NOTES_USER_KEY);
  }
  return record;
}

/** Keeps a successful sign-in: the session counts only once the vault has accepted it. */
export async function saveSignIn(response: SignInResponse): Promise<SessionRecord> {
  if (isSupportWindow) throw new Error(SUPPORT_SIGN_IN_MESSAGE);
  const record: SessionRecord = {
    token: response.token,
    user: { user_id: response.user_id, email: response.email, name: response.name },
  };
  if (!isValidSessionRecord(record)) throw new Error(INVALID_SESSION_MESSAGE);
  const saved = await store.save(record);
  if (!saved) throw new Error(SIGN_IN_CANCELLED_MESSAGE);
  claimDeviceForUser(record.user);
  return record;
}

/** Drops the session at once; settles when the vault removal does (its error is this one's). */
export async function signOut(): Promise<void> {
  if (isSupportWindow) {
    window.sessionStorage.removeItem(SUPPORT_SESSION_KEY);
    return;
  }
  const removal = store.clear();
  window.localStorage.removeItem(NOTES_TOKEN_KEY);
  window.localStorage.removeItem(NOTES_USER_KEY);
  purgeAccountData();
  await removal;
}

export function storeSupportSession(record: SessionRecord): void {
  if (!isSupportWindow) throw new Error(NOT_SUPPORT_WINDOW_MESSAGE);
  window.sessionStorage.setItem(SUPPORT_SESSION_KEY, JSON.stringify(record));
}
