import { ApiError } from '../api/apiError';
import { VoiceTexts } from './voiceTexts';

/** Codes the field shows as a request to allow the microphone. */
const PERMISSION_CODES = new Set(['not-allowed', 'service-not-allowed', 'permission']);

/** Codes of our own failures that carry their own text. */
const OWN_TEXTS: Record<string, string> = {
  unsupported: VoiceTexts.unsupported,
  recording: VoiceTexts.recordingFailed,
};

/** Exceptions by which the web view says the user or a policy refused the microphone. */
const REFUSAL_NAMES = new Set(['NotAllowedError', 'SecurityError']);

/** The exception for a machine with no microphone at all: recording is not possible here. */
const NO_DEVICE_NAME = 'NotFoundError';

/** A dictation failure: a recogniser's error code, "timeout", "permission", or one of our own. */
export class DictationError extends Error {
  override readonly name = 'DictationError';

  constructor(readonly code: string) {
    super(PERMISSION_CODES.has(code) ? VoiceTexts.permission : (OWN_TEXTS[code] ?? VoiceTexts.stopped));
  }
}

/**
 * A refused microphone becomes the "permission" failure and a missing one the "unsupported" one;
 * any other exception stays as it is.
 */
export function asDictationFailure(error: unknown): unknown {
  const name = (error as { name?: unknown } | null)?.name;
  if (typeof name !== 'string') return error;
  if (REFUSAL_NAMES.has(name)) return new DictationError('permission');
  return name === NO_DEVICE_NAME ? new DictationError('unsupported') : error;
}

/**
 * The line the field shows for a failure: the dictation's own texts, the server's message for a
 * failed transcription, and the general "stopped" text for anything else, whose message was never
 * written for the user.
 */
export function dictationErrorText(error: unknown): string {
  if (error instanceof DictationError || error instanceof ApiError) return error.message;
  return VoiceTexts.stopped;
}
