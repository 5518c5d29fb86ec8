import { AppStorage } from '../storage/appStorage';
import { HUNT_KICKOFF_KEY, HUNT_SESSION_KEY } from './focusKeys';
import { parseStoredSession } from './focusSession';
import type { CardId, FocusSession } from './focusSession';

/** The stored session, or null; a record missing its session id is written back with one. */
export function readStoredSession(): FocusSession | null {
  const parsed = parseStoredSession(AppStorage.getItem(HUNT_SESSION_KEY));
  if (parsed === null) return null;
  if (parsed.repaired) AppStorage.setItem(HUNT_SESSION_KEY, JSON.stringify(parsed.session));
  return parsed.session;
}

/** Stores the session, or removes it for null. */
export function writeStoredSession(session: FocusSession | null): void {
  if (session === null) AppStorage.removeItem(HUNT_SESSION_KEY);
  else AppStorage.setItem(HUNT_SESSION_KEY, JSON.stringify(session));
}

/** The card the assistant opens guided study on. */
export interface HuntKickoff {
  cardId: CardId;
  cardName: string;
  minutes: number;
  url: string;
}

export function writeHuntKickoff(kickoff: HuntKickoff): void {
  AppStorage.setItem(HUNT_KICKOFF_KEY, JSON.stringify(kickoff));
}

/** Whether a storage event may have changed the stored session: its key, or all keys cleared. */
export function touchesStoredSession(event: StorageEvent): boolean {
  return event.key === null || event.key === HUNT_SESSION_KEY;
}
