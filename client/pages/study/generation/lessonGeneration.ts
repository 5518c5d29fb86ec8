import { statusOf, SESSION_CHANGED_STATUS } from '../../../core/api/apiError';
import type { StudyOperation, TrackId } from '../../../core/api/areas/study';

export const GENERATE_LESSON = 'GENERATE_LESSON';
export const OPERATION_QUEUED = 'QUEUED';
export const OPERATION_RUNNING = 'RUNNING';
export const OPERATION_SUCCEEDED = 'SUCCEEDED';
export const OPERATION_FAILED = 'FAILED';
export const OPERATION_CANCELLED = 'CANCELLED';

const MIN_POLL_SECONDS = 2;
export const POLL_RETRY_MS = 5000;
export const POLL_FAILED_TEXT = 'Não foi possível atualizar o andamento. Tentando novamente.';

export const isActive = (operation: StudyOperation | null | undefined): boolean =>
  operation?.status === OPERATION_QUEUED || operation?.status === OPERATION_RUNNING;

const sameTrack = (a: TrackId | null | undefined, b: TrackId | null | undefined) =>
  a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);

/** What the server offers for writing lessons. */
export interface GenerationApi {
  getLatest(trackId: TrackId, signal: AbortSignal): Promise<StudyOperation | null>;
  start(trackId: TrackId, idempotencyKey: string): Promise<StudyOperation | null>;
  getOperation(operationId: string): Promise<StudyOperation | null>;
  resume(operationId: string): Promise<StudyOperation | null>;
  cancel(operationId: string): Promise<StudyOperation | null>;
}

/** Where the key of a request in flight survives a reload of the client. */
export interface KeyStore {
  get(trackId: TrackId): string | null;
  set(trackId: TrackId, key: string): void;
  remove(trackId: TrackId): void;
}

export interface Timers {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface GenerationDeps {
  api: GenerationApi;
  keys: KeyStore;
  newKey: () => string;
  timers: Timers;
  /** Reloads what a finished lesson changes; a rejection means the reload failed. */
  onSuccess: (trackId: TrackId) => Promise<void>;
}

export interface GenerationView {
  /** The followed track's latest known operation. */
  operation: StudyOperation | null;
  starting: boolean;
  busy: boolean;
  connectionError: string;
}

/** A fresh idempotency key: a UUID where the web view has one, else 32 random hexadecimal digits. */
export function randomKey(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/** An operation as this track's, for a server that leaves out the track it belongs to. */
const ofTrack = (operation: StudyOperation, trackId: TrackId): StudyOperation =>
  operation.track_id === undefined || operation.track_id === null ? { ...operation, track_id: trackId } : operation;

function adoptableOperationId(error: unknown): string | null {
  if (statusOf(error) !== 409) return null;
  const id = ((error as { detail?: unknown }).detail as { operation_id?: unknown } | null | undefined)?.operation_id;
  return typeof id === 'string' || typeof id === 'number' ? String(id) : null;
}

/**
 * Follows the lesson being written for one track at a time and starts new ones. A start names its
 * request with an idempotency key kept across reloads, so a repeated or retried start never asks
 * for a second lesson; a second start while one runs joins the running one. Polls follow the
 * server's pace; a counter voids answers that arrive after the followed track or the poll changed.
 */
export class LessonGeneration {
  private followed: TrackId | null = null;
  private operation: StudyOperation | null = null;
  private starting = false;
  private connectionError = '';
  private generation = 0;
  private timer: unknown = null;
  private abort: AbortController | null = null;
  private readonly inFlight = new Map<string, Promise<StudyOperation | null>>();
  private readonly keys = new Map<string, string>();
  private readonly handled = new Set<string>();
  private readonly listeners = new Set<() => void>();
  private view: GenerationView = { operation: null, starting: false, busy: false, connectionError: '' };

  constructor(private readonly deps: GenerationDeps) {}

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  snapshot(): GenerationView {
    return this.view;
  }

  /** Follows another track (or none), reading its latest operation at once. */
  follow(trackId: TrackId | null): void {
    if (sameTrack(trackId, this.followed) || (trackId === null && this.followed === null)) return;
    this.followed = trackId;
    this.poll();
  }

  refresh(): void {
    this.poll();
  }

  /** Stops following: polls and timers end, late answers are void. */
  stop(): void {
    this.followed = null;
    this.generation += 1;
    this.cancelPoll();
  }

  /** Starts (or rejoins) the writing of a lesson for a track; parallel callers share one request. */
  start(trackId: TrackId): Promise<StudyOperation | null> {
    const id = String(trackId);
    const running = this.inFlight.get(id);
    if (running) return running;
    const followed = sameTrack(trackId, this.followed);
    if (followed) {
      this.cancelPoll();
      this.generation += 1;
      this.starting = true;
      this.publish();
    }
    const known = followed ? this.operation : null;
    const started = this.request(trackId, known);
    this.inFlight.set(id, started);
    const settle = (answer: StudyOperation | null | undefined) => {
      this.inFlight.delete(id);
      if (!sameTrack(trackId, this.followed)) return;
      this.starting = false;
      if (answer) this.operation = ofTrack(answer, trackId);
      this.publish();
      this.poll();
    };
    started.then(settle, () => settle(undefined));
    return started;
  }

  /**
   * Stops the lesson being written for the followed track. Its request key goes with it, so that
   * the next start asks for a new lesson instead of naming the cancelled one.
   */
  async cancel(): Promise<void> {
    const trackId = this.followed;
    const operation = this.operation;
    if (trackId === null || !isActive(operation) || !operation) return;
    this.cancelPoll();
    this.generation += 1;
    try {
      const answer = await this.deps.api.cancel(operation.operation_id);
      this.forgetKey(trackId);
      if (answer && sameTrack(trackId, this.followed)) this.operation = ofTrack(answer, trackId);
    } finally {
      if (sameTrack(trackId, this.followed)) this.poll();
    }
  }

  private async request(trackId: TrackId, known: StudyOperation | null): Promise<StudyOperation | null> {
    if (isActive(known)) return known;
    if (known?.status === OPERATION_FAILED) return this.deps.api.resume(known.operation_id);
    const id = String(trackId);
    const key = this.keys.get(id) ?? this.deps.keys.get(trackId) ?? this.deps.newKey();
    this.keys.set(id, key);
    this.deps.keys.set(trackId, key);
    try {
      return await this.deps.api.start(trackId, key);
    } catch (error) {
      const operationId = adoptableOperationId(error);
      if (operationId === null) throw error;
      const running = await this.deps.api.getOperation(operationId);
      if (running?.kind === GENERATE_LESSON && sameTrack(running.track_id, trackId)) return running;
      throw error;
    }
  }

  private forgetKey(trackId: TrackId): void {
    this.keys.delete(String(trackId));
    this.deps.keys.remove(trackId);
  }

  private cancelPoll(): void {
    if (this.timer !== null) this.deps.timers.clearTimeout(this.timer);
    this.timer = null;
    this.abort?.abort();
    this.abort = null;
  }

  private schedule(ticket: number, ms: number): void {
    this.timer = this.deps.timers.setTimeout(() => {
      this.timer = null;
      if (ticket === this.generation) this.poll();
    }, ms);
  }

  private poll(): void {
    this.cancelPoll();
    const ticket = ++this.generation;
    const trackId = this.followed;
    if (!sameTrack(this.operation?.track_id, trackId)) this.operation = null;
    this.starting = trackId !== null && this.inFlight.has(String(trackId));
    this.connectionError = '';
    this.publish();
    if (trackId === null) return;
    const abort = new AbortController();
    this.abort = abort;
    this.deps.api.getLatest(trackId, abort.signal).then(
      (answer) => {
        if (ticket !== this.generation) return;
        this.abort = null;
        this.operation = answer ? ofTrack(answer, trackId) : null;
        this.connectionError = '';
        this.publish();
        this.afterRead(ticket, trackId, this.operation);
      },
      (error: unknown) => {
        if (ticket !== this.generation) return;
        this.abort = null;
        const status = statusOf(error);
        if (status === 401 || status === SESSION_CHANGED_STATUS) return;
        this.connectionError = POLL_FAILED_TEXT;
        this.publish();
        this.schedule(ticket, POLL_RETRY_MS);
      },
    );
  }

  private afterRead(ticket: number, trackId: TrackId, operation: StudyOperation | null): void {
    if (operation?.status === OPERATION_CANCELLED) this.forgetKey(trackId);
    if (operation?.status === OPERATION_SUCCEEDED) {
      this.forgetKey(trackId);
      const operationId = String(operation.operation_id);
      if (this.handled.has(operationId)) return;
      this.handled.add(operationId);
      this.deps.onSuccess(trackId).catch(() => {
        this.handled.delete(operationId);
        if (ticket === this.generation) this.schedule(ticket, POLL_RETRY_MS);
      });
      return;
    }
    if (isActive(operation)) {
      const seconds = Math.max(MIN_POLL_SECONDS, operation?.poll_after_seconds || MIN_POLL_SECONDS);
      this.schedule(ticket, seconds * 1000);
    }
  }

  private publish(): void {
    const operation = sameTrack(this.operation?.track_id, this.followed) ? this.operation : null;
    this.view = {
      operation,
      starting: this.starting,
      busy: this.starting || isActive(operation),
      connectionError: this.connectionError,
    };
    for (const listener of this.listeners) listener();
  }
}
