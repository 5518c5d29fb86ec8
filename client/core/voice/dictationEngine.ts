import { asDictationFailure } from './dictationError';
import type { DictationCallbacks } from './dictationRun';
import { DictationRun } from './dictationRun';
import { listenInBrowser } from './listenInBrowser';
import { browserRecogniser } from './recogniser';
import type { Transcribe } from './recordForServer';
import { recordForServer } from './recordForServer';

export interface DictationOptions extends DictationCallbacks {
  transcribe: Transcribe;
  /** Skip the web view's recogniser and record for the server. */
  serverOnly?: boolean;
  /** Aborting it cancels the dictation. */
  signal?: AbortSignal;
}

export interface DictationSession {
  /** Ends listening and delivers what was heard. */
  stop(): void;
  /** Ends everything and delivers nothing. */
  cancel(): void;
}

/**
 * Starts the window's dictation, cancelling the one running: the web view's recogniser when it has
 * one (unless `serverOnly`), else a recording transcribed by the server.
 */
export function startDictation({ transcribe, serverOnly = false, signal, ...callbacks }: DictationOptions): DictationSession {
  const run = new DictationRun(callbacks, signal);
  const session = { stop: () => run.stop(), cancel: () => run.cancel() };
  if (!run.live()) return session;
  run.update({ phase: 'starting' });
  const Recogniser = serverOnly ? undefined : browserRecogniser();
  const work = Recogniser ? listenInBrowser(run, Recogniser) : recordForServer(run, transcribe);
  work.catch((error: unknown) => run.fail(asDictationFailure(error)));
  return session;
}
