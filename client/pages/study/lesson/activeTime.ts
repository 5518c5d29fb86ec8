import type { TrackId } from '../../../core/api/areas/study';
import { AppStorage } from '../../../core/storage/appStorage';
import { ACTIVE_SECONDS_KEY_PREFIX } from './lessonKeys';

/** No lesson is studied for more than 12 hours; longer claims are kept at this. */
export const MAX_ACTIVE_SECONDS = 43200;
/** How often the running count is written down. */
export const ACTIVE_FLUSH_MS = 5000;
/**
 * Reading without touching anything still counts, but only this long after the last thing the
 * user did (a key, the pointer, a scroll): a lesson left open on a visible screen stops counting.
 */
export const IDLE_AFTER_MS = 120_000;

const keyOf = (lessonId: TrackId) => `${ACTIVE_SECONDS_KEY_PREFIX}${lessonId}`;

/** The stored seconds of the lesson: never negative, 0 when unreadable. */
export function readActiveSeconds(lessonId: TrackId): number {
  let stored: string | null = null;
  try {
    stored = AppStorage.getItem(keyOf(lessonId));
  } catch {
    return 0;
  }
  const seconds = Number(stored ?? 0);
  return Number.isFinite(seconds) ? Math.max(0, seconds) : 0;
}

function writeActiveSeconds(lessonId: TrackId, seconds: number): void {
  try {
    AppStorage.setItem(keyOf(lessonId), String(Math.min(MAX_ACTIVE_SECONDS, seconds)));
  } catch {
    // Storage refused: the time simply is not kept.
  }
}

export function clearActiveSeconds(lessonId: TrackId): void {
  try {
    AppStorage.removeItem(keyOf(lessonId));
  } catch {
    // Nothing kept, nothing to clear.
  }
}

/** The whole seconds sent with the answers. */
export const secondsToSend = (lessonId: TrackId): number =>
  Math.min(MAX_ACTIVE_SECONDS, Math.round(readActiveSeconds(lessonId)));

/**
 * Counts a lesson's active time into storage, from a start mark on a monotonic clock. Time is
 * added when written down (`flush`), when the page hides and when counting stops; the time the
 * page spent hidden, and idle time past `IDLE_AFTER_MS`, is never added.
 */
export class ActiveTimeCounter {
  private mark: number;
  private lastActivity: number;
  private visible: boolean;

  constructor(
    private readonly lessonId: TrackId,
    private readonly now: () => number,
    visible: boolean,
  ) {
    this.mark = now();
    this.lastActivity = this.mark;
    this.visible = visible;
  }

  /** The user did something on the page. */
  acted(): void {
    this.lastActivity = this.now();
  }

  flush(): void {
    const now = this.now();
    if (this.visible) this.add(now);
    this.mark = now;
  }

  hidden(): void {
    const now = this.now();
    if (this.visible) this.add(now);
    this.visible = false;
    this.mark = now;
  }

  shown(): void {
    this.visible = true;
    this.mark = this.now();
    this.lastActivity = this.mark;
  }

  stop(): void {
    this.flush();
  }

  private add(now: number): void {
    const until = Math.min(now, this.lastActivity + IDLE_AFTER_MS);
    const seconds = (until - this.mark) / 1000;
    if (seconds > 0) writeActiveSeconds(this.lessonId, readActiveSeconds(this.lessonId) + seconds);
  }
}
