import type { SessionRecord } from './sessionRecord';

/** Where the session lives between runs. */
export interface SessionBackend {
  read(): Promise<SessionRecord | null>;
  write(record: SessionRecord): Promise<void>;
  remove(): Promise<void>;
}

/**
 * The single holder of the session. Backend calls run one at a time in call order, and a failed
 * call does not stop the ones behind it. Every save and clear moves the generation on, so that a
 * restore or save overtaken by a later save or clear leaves the current record alone.
 */
export class SessionStore {
  private current: SessionRecord | null = null;
  private generation = 0;
  private tail: Promise<unknown> = Promise.resolve();

  constructor(private readonly backend: SessionBackend) {}

  get(): SessionRecord | null {
    return this.current;
  }

  async restore(): Promise<SessionRecord | null> {
    const started = this.generation;
    const record = await this.enqueue(() => this.backend.read());
    if (started === this.generation) this.current = record;
    return this.current;
  }

  /** Answers null when a later save or clear overtook this one. */
  async save(record: SessionRecord): Promise<SessionRecord | null> {
    const mine = ++this.generation;
    await this.enqueue(() => this.backend.write(record));
    if (mine !== this.generation) return null;
    this.current = record;
    return record;
  }

  clear(): Promise<void> {
    this.generation += 1;
    this.current = null;
    return this.enqueue(() => this.backend.remove());
  }

  private enqueue<T>(operation: () => Promise<T>): Promise<T> {
    const run = this.tail.then(operation);
    this.tail = run.catch(() => undefined);
    return run;
  }
}
