/** Timing of the live event stream and of the pages' live refresh. */
export const StreamTiming = {
  /** The first reconnect waits this long; each later attempt doubles it. */
  reconnectBaseDelayMs: 1_000,
  /** Doublings stop after this many attempts. */
  reconnectMaxDoublings: 4,
  /** No reconnect waits longer than this. */
  reconnectMaxDelayMs: 15_000,
  /** Trouble that lasts this long turns the status to "degraded". */
  degradedAfterMs: 15_000,
  /** A stream silent for this long is taken for dead and reopened. */
  watchdogMs: 45_000,
  /** Refresh requests within this window merge into one load. */
  refreshCoalesceMs: 350,
  /** How often a page asks for a plain refresh by default. */
  refreshPeriodMs: 30_000,
} as const;

/** How long to wait before reconnect attempt number `attempt` (counted from 0). */
export function reconnectDelayMs(attempt: number): number {
  const doublings = Math.min(attempt, StreamTiming.reconnectMaxDoublings);
  return Math.min(StreamTiming.reconnectMaxDelayMs, StreamTiming.reconnectBaseDelayMs * 2 ** doublings);
}
