import type { SessionRecord } from '../session/sessionRecord';

/** Messages between the administration console and the support window it opened. */
export const SUPPORT_READY_MESSAGE = 'qv:support-ready';
export const SUPPORT_SESSION_MESSAGE = 'qv:support-session';

export interface SupportReadyMessage {
  type: typeof SUPPORT_READY_MESSAGE;
  nonce: string;
}

export interface SupportSessionMessage {
  type: typeof SUPPORT_SESSION_MESSAGE;
  nonce: string;
  session: SessionRecord;
}

export interface HandshakeExpectation {
  origin: string;
  opener: MessageEventSource | null;
  nonce: string;
}

/** Only the console that opened this window, on this client's own origin, may hand over the session. */
export function isSessionHandOver(
  event: Pick<MessageEvent, 'origin' | 'source' | 'data'>,
  expected: HandshakeExpectation,
): event is MessageEvent<SupportSessionMessage> {
  if (expected.opener === null || event.source !== expected.opener) return false;
  if (event.origin !== expected.origin) return false;
  const data = event.data as Partial<SupportSessionMessage> | null;
  return data?.type === SUPPORT_SESSION_MESSAGE && data.nonce === expected.nonce;
}
