/** Where a dictation is: "finishing" waits for the recogniser's last words, "transcribing" for the server. */
export type DictationPhase = 'idle' | 'starting' | 'listening' | 'finishing' | 'transcribing';

/** What the engine reports to the field. */
export interface DictationState {
  phase: DictationPhase;
  /** The label of the engine doing the work, as the user reads it. */
  engine: string;
  /** What has been recognised so far. */
  partial: string;
}

export const IDLE_DICTATION: DictationState = { phase: 'idle', engine: '', partial: '' };

/** The phases in which the microphone button waits for work already under way. */
export function isBusyPhase(phase: DictationPhase): boolean {
  return phase === 'starting' || phase === 'finishing' || phase === 'transcribing';
}
