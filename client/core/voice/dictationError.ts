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

/**
 * Exceptions by which the web view says it cannot record here at all: no microphone (Chromium's
 * NotFoundError; WebKit's OverconstrainedError, since a plain audio request has no other constraint
 * to miss) or a recorder it offers but cannot run (NotSupportedError).
 */
const NO_RECORDING_NAMES = new Set(['NotFoundError', 'OverconstrainedError', 'NotSupportedError']);

const nameOf = (error: unknown) => (error as { name?: unknown } | null)?.name;

/** A dictation failure: a recogniser's error code, "timeout", "permission", or one of our own. */
export class DictationError extends Error {
  override readonly name = 'DictationError';

  constructor(readonly code: string) {
    super(PERMISSION_CODES.has(code) ? VoiceTexts.permission : (OWN_TEXTS[code] ?? VoiceTexts.stopped));
  }
}

/** A refused microphone becomes the "permission" failure; any other exception stays as it is. */
export function asDictationFailure(error: unknown): unknown {
  const name = nameOf(error);
  return typeof name === 'string' && REFUSAL_NAMES.has(name) ? new DictationError('permission') : error;
}

/** Opening the microphone or the recorder: "unsupported" where the web view cannot record at all. */
export function asRecordingFailure(error: unknown): unknown {
  const name = nameOf(error);
  return typeof name === 'string' && NO_RECORDING_NAMES.has(name) ? new DictationError('unsupported') : error;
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
