export interface SessionUser {
  user_id: string;
  email: string;
  name: string;
}

/** Present only in a support window, as the administration console handed it over. */
export interface SupportGrant {
  id: string;
  /** ISO date-time when the support session ends. */
  expires_at: string;
  writable: boolean;
}

export interface SessionRecord {
  token: string;
  user: SessionUser;
  support?: SupportGrant;
}

export const INVALID_SESSION_MESSAGE = 'Sessão inválida. Entre novamente.';

function isNonEmptyText(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

export function isValidSessionRecord(value: unknown): value is SessionRecord {
  if (typeof value !== 'object' || value === null) return false;
  const { token, user } = value as { token?: unknown; user?: unknown };
  if (!isNonEmptyText(token) || typeof user !== 'object' || user === null) return false;
  return isNonEmptyText((user as { user_id?: unknown }).user_id);
}

/**
 * Reads a stored session: nothing stored means no session; text is read as JSON and an object
 * is taken as it is; anything that is not a valid record raises "Sessão inválida".
 */
export function parseSessionRecord(stored: unknown): SessionRecord | null {
  if (stored === null || stored === undefined || stored === '') return null;
  let value = stored;
  if (typeof stored === 'string') {
    try {
      value = JSON.parse(stored);
    } catch {
      throw new Error(INVALID_SESSION_MESSAGE);
    }
  }
  if (!isValidSessionRecord(value)) throw new Error(INVALID_SESSION_MESSAGE);
  return value;
}
