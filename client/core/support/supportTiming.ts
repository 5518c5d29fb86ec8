/** Timing of the support window's hand-shake and banner. */
export const SupportTiming = {
  /** How often the waiting window announces itself to the console. */
  announceIntervalMs: 1_000,
  /** How long the window waits for the session before it says that it did not come. */
  sessionWaitMs: 30_000,
  /** How often the banner recomputes the time left. */
  bannerRefreshMs: 10_000,
} as const;
