/** The parts of the web view's speech recogniser that dictation uses (absent from the DOM typings). */
export interface Recogniser {
  lang: string;
  interimResults: boolean;
  continuous: boolean;
  /** Present where the recogniser can be told to work on the device only. */
  processLocally?: boolean;
  onstart: (() => void) | null;
  onresult: ((event: RecognitionResultEvent) => void) | null;
  onerror: ((event: RecognitionErrorEvent) => void) | null;
  onend: (() => void) | null;
  start(): void;
  stop(): void;
  abort(): void;
}

export interface RecognitionResultEvent {
  /** Every result so far, each with its alternatives, best first. */
  results: ArrayLike<ArrayLike<{ transcript: string }>>;
}

export interface RecognitionErrorEvent {
  error: string;
}

export interface RecogniserClass {
  new (): Recogniser;
  /** Whether recognition of the languages is ready ("available"), on the device when asked. */
  available?(options: { langs: string[]; processLocally: boolean }): Promise<string>;
}

/** The web view's recogniser, under its standard or its prefixed name; undefined where there is none. */
export function browserRecogniser(): RecogniserClass | undefined {
  const view = window as unknown as { SpeechRecognition?: RecogniserClass; webkitSpeechRecognition?: RecogniserClass };
  return view.SpeechRecognition ?? view.webkitSpeechRecognition;
}
