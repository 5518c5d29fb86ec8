/** Input thresholds the scene shares between its forms. */
export const SceneInput = {
  /** A wheel line counts as this many px. */
  wheelLinePx: 30,
  /** Wheel travel starts over after this pause. */
  wheelPauseMs: 260,
  /** The least time between two wheel steps. */
  wheelStepGapMs: 720,
  /** A swipe needs this vertical travel… */
  swipeMinPx: 60,
  /** …this much more than its horizontal travel… */
  swipeDominance: 1.4,
  /** …within this time. */
  swipeMaxMs: 700,
} as const;
