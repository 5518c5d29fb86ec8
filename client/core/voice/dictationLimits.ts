/** Every dictation speaks and is recognised in Brazilian Portuguese. */
export const DICTATION_LANGUAGE = 'pt-BR';

/** The dictation's timing and size limits, with their units in their names. */
export const DictationLimits = {
  /** A browser recogniser that has not started by then has failed. */
  recogniserStartMs: 8_000,
  /** Browser listening stops by itself after this long. */
  listeningMs: 120_000,
  /** How long a stop waits for the recogniser's final result. */
  finalResultWaitMs: 2_500,
  /** A recording stops by itself after this long. */
  recordingMs: 119_000,
  /** A recording holding more than this stops at the slice that crossed it. */
  recordingBytes: 12 * 1024 * 1024,
  /** The recorder hands over its data in slices this long, so the size check runs while recording. */
  recordingSliceMs: 1_000,
} as const;

/** The recording formats in order of preference; when the recorder takes none, its own default. */
export const RECORDING_TYPES = ['audio/webm;codecs=opus', 'audio/mp4', 'audio/ogg;codecs=opus'] as const;
