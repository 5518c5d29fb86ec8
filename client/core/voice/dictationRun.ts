import type { DictationState } from './dictationState';
import { IDLE_DICTATION } from './dictationState';

export interface DictationCallbacks {
  onText(text: string): void;
  onState(state: DictationState): void;
  onError(error: unknown): void;
}

/** The window's one running dictation; starting another cancels it. */
let current: DictationRun | null = null;

/**
 * One dictation from start to its end. It is live while it has not ended, its caller's signal is
 * not aborted, and it is still the window's current dictation; callbacks reach the caller only
 * while it is live, so a late event of a cancelled dictation changes nothing. Ending runs every
 * release registered, once.
 */
export class DictationRun {
  private ended = false;
  private state: DictationState = IDLE_DICTATION;
  private readonly releases: Array<() => void> = [];
  private readonly ending = new AbortController();
  private stopWork: () => void = () => this.cancel();

  constructor(
    private readonly callbacks: DictationCallbacks,
    private readonly callerSignal?: AbortSignal,
  ) {
    current?.cancel();
    current = this;
    const onAbort = () => this.cancel();
    callerSignal?.addEventListener('abort', onAbort);
    this.onRelease(() => callerSignal?.removeEventListener('abort', onAbort));
  }

  /** Aborted once the dictation has ended; for the work it hands to others (the server call). */
  get signal(): AbortSignal {
    return this.ending.signal;
  }

  live(): boolean {
    return !this.ended && !this.callerSignal?.aborted && current === this;
  }

  /** Adds what to undo when the dictation ends; undone at once when it already has. */
  onRelease(release: () => void): void {
    if (this.ended) release();
    else this.releases.push(release);
  }

  /** Runs `then` after `ms`, unless the dictation has ended by then. */
  later(ms: number, then: () => void): void {
    const timer = setTimeout(then, ms);
    this.onRelease(() => clearTimeout(timer));
  }

  /** What a stop does in the current step; until a step sets it, a stop has nothing to keep. */
  setStop(stop: () => void): void {
    this.stopWork = stop;
  }

  stop(): void {
    if (this.live()) this.stopWork();
  }

  update(change: Partial<DictationState>): void {
    if (!this.live()) return;
    this.state = { ...this.state, ...change };
    this.callbacks.onState(this.state);
  }

  /** Hands over text heard so far without ending the dictation. */
  hear(text: string): void {
    const heard = text.trim();
    if (this.live() && heard !== '') this.callbacks.onText(heard);
  }

  /** The end of a dictation that worked: the text, then idle. */
  deliver(text: string): void {
    if (!this.live()) return;
    this.hear(text);
    this.update({ phase: 'idle' });
    this.release();
  }

  fail(error: unknown): void {
    if (!this.live()) return;
    this.callbacks.onError(error);
    this.release();
  }

  /** Drops everything heard; idle is reported once, while the caller still listens. */
  cancel(): void {
    if (this.ended) return;
    this.update({ phase: 'idle' });
    this.release();
  }

  private release(): void {
    this.ended = true;
    if (current === this) current = null;
    this.ending.abort();
    for (const release of this.releases.splice(0)) release();
  }
}
