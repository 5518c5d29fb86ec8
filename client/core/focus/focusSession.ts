/** A board card's id as the server sends it. */
export type CardId = string | number;

/** What the controller remembers of a second attempt to log the time: the same amount under the same id. */
export interface SealAttempt {
  sessionId: string;
  minutesToLog: number;
}

/** The running focus session, kept in storage so that it outlives reloads and restarts. */
export interface FocusSession {
  cardId: CardId;
  /** The card's name (or title) as it was at the start. */
  cardName: string;
  plannedMinutes: number;
  /** Epoch ms of the start, by the client's clock. */
  startedAt: number;
  sessionId: string;
  /** The first web address in the card's description, or empty. */
  url: string;
  /** Written before the first attempt to log the time. */
  sealAttempt?: SealAttempt;
}

/** Any card record the start dialog accepts: a board card, a task of the hunt list, a next step. */
export interface FocusCard {
  id: CardId;
  name?: string | null;
  title?: string | null;
  desc?: string | null;
}

const SESSION_ID_PREFIX = 'hunt-';

/** The id of a session whose record has none of its own. */
export function fallbackSessionId(startedAt: number): string {
  return `${SESSION_ID_PREFIX}${startedAt}`;
}

/** A new session id: a random UUID where the web view has one. */
export function newSessionId(startedAt: number): string {
  return typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function'
    ? crypto.randomUUID()
    : fallbackSessionId(startedAt);
}

export interface ParsedSession {
  session: FocusSession;
  /** The stored record lacked its session id, which was filled in: it should be written back. */
  repaired: boolean;
}

const isCardId = (value: unknown): value is CardId =>
  (typeof value === 'string' && value !== '') || (typeof value === 'number' && Number.isFinite(value));

const finiteOr = (value: unknown, fallback: number) =>
  typeof value === 'number' && Number.isFinite(value) ? value : fallback;

function sealAttemptOf(value: unknown): SealAttempt | undefined {
  const attempt = value as { sessionId?: unknown; minutesToLog?: unknown } | null;
  if (typeof attempt?.sessionId !== 'string' || typeof attempt.minutesToLog !== 'number') return undefined;
  return { sessionId: attempt.sessionId, minutesToLog: attempt.minutesToLog };
}

/**
 * The session in a stored text, or null for none: text that is not JSON, or a record without a
 * card id or a numeric start, is no session. A record without a session id gets one from its start.
 */
export function parseStoredSession(text: string | null): ParsedSession | null {
  if (text === null) return null;
  let record: Record<string, unknown>;
  try {
    const parsed: unknown = JSON.parse(text);
    if (typeof parsed !== 'object' || parsed === null) return null;
    record = parsed as Record<string, unknown>;
  } catch {
    return null;
  }
  const { cardId, startedAt } = record;
  if (!isCardId(cardId) || typeof startedAt !== 'number' || !Number.isFinite(startedAt)) return null;
  const storedId = typeof record.sessionId === 'string' && record.sessionId !== '' ? record.sessionId : null;
  const sealAttempt = sealAttemptOf(record.sealAttempt);
  const session: FocusSession = {
    cardId,
    cardName: typeof record.cardName === 'string' ? record.cardName : '',
    plannedMinutes: Math.max(0, Math.floor(finiteOr(record.plannedMinutes, 0))),
    startedAt,
    sessionId: storedId ?? fallbackSessionId(startedAt),
    url: typeof record.url === 'string' ? record.url : '',
    ...(sealAttempt ? { sealAttempt } : {}),
  };
  return { session, repaired: storedId === null };
}
