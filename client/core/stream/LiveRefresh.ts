import { NATIVE_RESUME_EVENT } from '../events';
import type { EventStream } from './EventStream';
import { EventKind } from './eventKinds';
import type { StreamEvent } from './streamEvent';
import { StreamTiming } from './streamTiming';

/** Which events make a page reload: "SYNC" always; a plain kind by its type; "TYPE.EVENT" one event of one type. */
export function eventMatcher(kinds: readonly string[]): (event: StreamEvent) => boolean {
  const types = new Set(kinds.filter((kind) => !kind.includes('.')));
  const events = new Set(kinds.filter((kind) => kind.includes('.')));
  return (event) =>
    event.event_type === EventKind.sync ||
    types.has(event.event_type) ||
    events.has(`${event.event_type}.${event.event}`);
}

const isHidden = () => document.visibilityState === 'hidden';

/**
 * Reloads a page's data when it may have changed: on matching stream events, when the window comes
 * back (focus, network, host resume, visible again) and, while the page is visible, every period.
 * Requests within 350 ms merge into one load, and loads never overlap: a request during a load
 * gives exactly one more load after it. It does not load on creation; the page loads itself.
 */
export class LiveRefresh {
  private runTimer: number | null = null;
  /** Whether any request since the last run was forced (an event or the window coming back). */
  private forced = false;
  private loading = false;
  private rerun = false;
  private active = true;
  private readonly stops: (() => void)[] = [];

  constructor(
    private readonly load: () => unknown,
    kinds: readonly string[],
    periodMs: number,
    stream: Pick<EventStream, 'subscribe'>,
  ) {
    const matches = eventMatcher(kinds);
    const force = () => this.request(true);
    const forceWhenVisible = () => {
      if (!isHidden()) force();
    };
    this.stops.push(
      stream.subscribe((event) => {
        if (matches(event)) force();
      }),
    );
    for (const name of ['focus', 'online', NATIVE_RESUME_EVENT]) {
      window.addEventListener(name, force);
      this.stops.push(() => window.removeEventListener(name, force));
    }
    document.addEventListener('visibilitychange', forceWhenVisible);
    this.stops.push(() => document.removeEventListener('visibilitychange', forceWhenVisible));
    const period = window.setInterval(() => this.request(false), periodMs);
    this.stops.push(() => window.clearInterval(period));
  }

  /** The page is gone: every timer, listener and the subscription end. */
  dispose(): void {
    this.active = false;
    if (this.runTimer !== null) window.clearTimeout(this.runTimer);
    this.runTimer = null;
    for (const stop of this.stops.splice(0)) stop();
  }

  private request(forced: boolean): void {
    this.forced ||= forced;
    if (this.runTimer !== null || (isHidden() && !this.forced)) return;
    this.runTimer = window.setTimeout(() => this.run(), StreamTiming.refreshCoalesceMs);
  }

  private run(): void {
    this.runTimer = null;
    if (!this.active || (isHidden() && !this.forced)) return;
    if (this.loading) {
      this.rerun = true;
      return;
    }
    this.forced = false;
    this.loading = true;
    void this.loadOnce();
  }

  private async loadOnce(): Promise<void> {
    try {
      await this.load();
    } catch {
      // The page shows its own load errors; a failed refresh only waits for the next one.
    }
    this.loading = false;
    if (this.rerun && this.active) {
      this.rerun = false;
      this.request(false);
    }
  }
}
