import type { DictationPhase } from './dictationState';
import { isBusyPhase } from './dictationState';

/** The microphone button's drawing: a spinner while busy, a stop sign while listening, else a microphone. */
export function DictationMark({ phase }: { phase: DictationPhase }) {
  if (isBusyPhase(phase)) return <span className="n-spinner" aria-hidden="true" />;
  if (phase === 'listening') return <span className="dictation-stop" aria-hidden="true" />;
  return <span className="dictation-microphone" aria-hidden="true" />;
}
