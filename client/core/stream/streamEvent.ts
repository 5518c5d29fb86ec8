import { EventKind } from './eventKinds';

/** One event of the server's live stream. */
export interface StreamEvent {
  /** The kind: "CARD", "STUDY", "QUEST", ... and "SYNC", which the client makes itself. */
  event_type: string;
  /** What happened to it: "REQUIRED", "UP", "COMPLETED", ... */
  event: string;
  metadata: Record<string, unknown>;
  [member: string]: unknown;
}

export type StreamStatus = 'off' | 'connecting' | 'live' | 'reconnecting' | 'degraded';

/** Sent to every subscriber whenever the stream (re)connects, since events may have been missed. */
export const RESYNC_EVENT: StreamEvent = Object.freeze({
  event_type: EventKind.sync,
  event: 'REQUIRED',
  metadata: Object.freeze({ reason: 'connected' }),
});

/** Named events of the stream besides its plain messages. */
export const AUTH_EXPIRED_STREAM_EVENT = 'auth-expired';
export const STREAM_STATUS_STREAM_EVENT = 'stream-status';

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Reads a stream message's data as JSON; anything but an object counts as malformed and gives null. */
export function parseStreamData(data: unknown): Record<string, unknown> | null {
  if (typeof data !== 'string') return null;
  try {
    const parsed: unknown = JSON.parse(data);
    return isObject(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

/** An event from a message's data; null for malformed data or an event without a kind. */
export function toStreamEvent(data: unknown): StreamEvent | null {
  const parsed = parseStreamData(data);
  if (parsed === null || typeof parsed.event_type !== 'string') return null;
  return {
    ...parsed,
    event_type: parsed.event_type,
    event: typeof parsed.event === 'string' ? parsed.event : '',
    metadata: isObject(parsed.metadata) ? parsed.metadata : {},
  };
}
