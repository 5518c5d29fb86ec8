import { sendUnauthorized } from '../events';
import {
  AUTH_EXPIRED_STREAM_EVENT,
  RESYNC_EVENT,
  STREAM_STATUS_STREAM_EVENT,
  parseStreamData,
  toStreamEvent,
} from './streamEvent';
import type { StreamEvent, StreamStatus } from './streamEvent';
import { StreamTiming, reconnectDelayMs } from './streamTiming';

/** The part of the web view's `EventSource` the stream uses. */
export interface StreamSource {
  addEventListener(type: string, listener: (event: MessageEvent) => void): void;
  close(): void;
}

export interface EventStreamDeps {
  /** The session's token now, or null when nobody is signed in. */
  token(): string | null;
  /** Opens an event source for `token`; may raise. */
  open(token: string): StreamSource;
}

type EventSubscriber = (event: StreamEvent) => void;
type StatusSubscriber = (status: StreamStatus) => void;

/** A subscriber's failure must not keep the event from the others; it still surfaces as an uncaught error. */
function callSafely<T>(subscriber: (value: T) => void, value: T): void {
  try {
    subscriber(value);
  } catch (error) {
    queueMicrotask(() => {
      throw error;
    });
  }
}

/**
 * The window's one connection to the server's live event stream. It reconnects with back-off
 * whenever the stream breaks or falls silent, reports its health as a status, and tells every
 * subscriber to resynchronise (a "SYNC" event) whenever it becomes live again, since events may
 * have been missed meanwhile. Only the current source is listened to: a late message of a source
 * that was replaced never reaches a subscriber.
 */
export class EventStream {
  private source: StreamSource | null = null;
  private sourceToken: string | null = null;
  private status: StreamStatus = 'off';
  private reconnectTimer: number | null = null;
  private degradedTimer: number | null = null;
  private watchdogTimer: number | null = null;
  /** Failed attempts since the stream was last live; sets the next back-off. */
  private attempt = 0;
  /** Whether the stream should be open: a token was there at the last `connect`. */
  private wanted = false;
  /** The session token when the pending reconnect was scheduled. */
  private reconnectToken: string | null = null;
  private readonly eventSubscribers = new Set<EventSubscriber>();
  private readonly statusSubscribers = new Set<StatusSubscriber>();

  constructor(private readonly deps: EventStreamDeps) {}

  getStatus = (): StreamStatus => this.status;

  subscribe = (callback: EventSubscriber): (() => void) => {
    this.eventSubscribers.add(callback);
    this.connect();
    return () => this.eventSubscribers.delete(callback);
  };

  subscribeStatus = (callback: StatusSubscriber): (() => void) => {
    this.statusSubscribers.add(callback);
    return () => this.statusSubscribers.delete(callback);
  };

  /** Opens the stream for the session's token unless it is open, or about to reopen, for that token. */
  connect(): void {
    const token = this.deps.token();
    if (!token) {
      this.goOff();
      return;
    }
    this.wanted = true;
    if (this.source !== null && this.sourceToken === token) return;
    if (this.reconnectTimer !== null) {
      if (this.reconnectToken === token) return;
      this.stopTimers();
      this.attempt = 0;
    }
    this.closeSource();
    this.sourceToken = token;
    if (this.attempt === 0) this.setStatus('connecting');
    let source: StreamSource;
    try {
      source = this.deps.open(token);
    } catch {
      this.scheduleReconnect();
      return;
    }
    this.source = source;
    this.armWatchdog(source);
    this.listen(source, token);
  }

  /** Opens the stream afresh at once, with the back-off reset. */
  reconnect(): void {
    if (!this.deps.token()) {
      this.disconnect();
      return;
    }
    this.stopTimers();
    this.closeSource();
    this.attempt = 0;
    this.connect();
  }

  disconnect(): void {
    this.goOff();
  }

  private listen(source: StreamSource, token: string): void {
    const isCurrent = () => this.source === source;
    source.addEventListener('open', () => {
      if (isCurrent() && this.wanted) this.live(source);
    });
    source.addEventListener('error', () => {
      if (isCurrent()) this.scheduleReconnect();
    });
    source.addEventListener(AUTH_EXPIRED_STREAM_EVENT, () => {
      if (!isCurrent() || this.deps.token() !== token) return;
      this.goOff();
      sendUnauthorized();
    });
    source.addEventListener('message', (message) => {
      if (!isCurrent() || !this.wanted) return;
      this.armWatchdog(source);
      const event = toStreamEvent(message.data);
      if (event === null) return;
      this.live(source);
      this.publish(event);
    });
    source.addEventListener(STREAM_STATUS_STREAM_EVENT, (message) => {
      if (!isCurrent() || !this.wanted) return;
      this.armWatchdog(source);
      const state = parseStreamData(message.data)?.state;
      if (state === 'live') this.live(source);
      else if (state === 'degraded') this.trouble();
    });
  }

  private live(source: StreamSource): void {
    const wasLive = this.status === 'live';
    this.clearReconnectTimer();
    this.clearDegradedTimer();
    this.attempt = 0;
    this.setStatus('live');
    this.armWatchdog(source);
    if (!wasLive) this.publish(RESYNC_EVENT);
  }

  private trouble(): void {
    if (this.status !== 'degraded') this.setStatus('reconnecting');
    if (this.degradedTimer !== null) return;
    this.degradedTimer = window.setTimeout(() => {
      this.degradedTimer = null;
      if (this.wanted) this.setStatus('degraded');
    }, StreamTiming.degradedAfterMs);
  }

  private scheduleReconnect(): void {
    if (!this.wanted) return;
    this.reconnectToken = this.deps.token();
    this.closeSource();
    this.trouble();
    if (this.reconnectTimer !== null) return;
    const delay = reconnectDelayMs(this.attempt);
    this.attempt += 1;
    this.reconnectTimer = window.setTimeout(() => {
      this.reconnectTimer = null;
      this.connect();
    }, delay);
  }

  private armWatchdog(source: StreamSource): void {
    this.clearWatchdog();
    this.watchdogTimer = window.setTimeout(() => {
      this.watchdogTimer = null;
      if (this.source === source) this.scheduleReconnect();
    }, StreamTiming.watchdogMs);
  }

  private goOff(): void {
    this.wanted = false;
    this.attempt = 0;
    this.stopTimers();
    this.closeSource();
    this.setStatus('off');
  }

  private closeSource(): void {
    this.clearWatchdog();
    this.source?.close();
    this.source = null;
  }

  private setStatus(status: StreamStatus): void {
    if (status === this.status) return;
    this.status = status;
    for (const subscriber of [...this.statusSubscribers]) callSafely(subscriber, status);
  }

  private publish(event: StreamEvent): void {
    for (const subscriber of [...this.eventSubscribers]) callSafely(subscriber, event);
  }

  private stopTimers(): void {
    this.clearReconnectTimer();
    this.clearDegradedTimer();
    this.clearWatchdog();
  }

  private clearReconnectTimer(): void {
    if (this.reconnectTimer !== null) window.clearTimeout(this.reconnectTimer);
    this.reconnectTimer = null;
  }

  private clearDegradedTimer(): void {
    if (this.degradedTimer !== null) window.clearTimeout(this.degradedTimer);
    this.degradedTimer = null;
  }

  private clearWatchdog(): void {
    if (this.watchdogTimer !== null) window.clearTimeout(this.watchdogTimer);
    this.watchdogTimer = null;
  }
}
