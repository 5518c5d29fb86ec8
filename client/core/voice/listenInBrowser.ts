import { DictationError } from './dictationError';
import { DICTATION_LANGUAGE, DictationLimits } from './dictationLimits';
import type { DictationRun } from './dictationRun';
import type { Recogniser, RecogniserClass, RecognitionResultEvent } from './recogniser';
import { VoiceTexts } from './voiceTexts';

/** True when the recogniser can work on the device and says Portuguese is ready there; a failed query is a no. */
async function recognisesOnDevice(Recogniser: RecogniserClass, recogniser: Recogniser): Promise<boolean> {
  if (!('processLocally' in recogniser) || typeof Recogniser.available !== 'function') return false;
  try {
    return (await Recogniser.available({ langs: [DICTATION_LANGUAGE], processLocally: true })) === 'available';
  } catch {
    return false;
  }
}

/** The best alternative of every result so far, as one line. */
function heardText(event: RecognitionResultEvent): string {
  return Array.from(event.results, (result) => result[0]?.transcript.trim() ?? '')
    .filter((piece) => piece !== '')
    .join(' ');
}

/** Dictation through the web view's own recogniser, with live partial text. */
export async function listenInBrowser(run: DictationRun, Recogniser: RecogniserClass): Promise<void> {
  const recogniser = new Recogniser();
  recogniser.lang = DICTATION_LANGUAGE;
  recogniser.interimResults = true;
  recogniser.continuous = true;
  const onDevice = await recognisesOnDevice(Recogniser, recogniser);
  if (!run.live()) return;
  if (onDevice) recogniser.processLocally = true;
  const engine = onDevice ? VoiceTexts.engineOnDevice : VoiceTexts.engineBrowser;

  let heard = '';
  let started = false;
  let stopping = false;
  run.onRelease(() => {
    recogniser.onstart = recogniser.onresult = recogniser.onerror = recogniser.onend = null;
    recogniser.abort();
  });
  const finish = () => run.deliver(heard);
  run.setStop(() => {
    if (stopping) return;
    stopping = true;
    run.update({ phase: 'finishing', partial: heard });
    recogniser.stop();
    run.later(DictationLimits.finalResultWaitMs, finish);
  });

  recogniser.onstart = () => {
    started = true;
    run.update({ phase: 'listening', engine, partial: heard });
    run.later(DictationLimits.listeningMs, () => run.stop());
  };
  recogniser.onresult = (event) => {
    heard = heardText(event);
    // Words that arrive after a stop are kept without going back to listening.
    run.update({ phase: stopping ? 'finishing' : 'listening', engine, partial: heard });
  };
  recogniser.onend = finish;
  recogniser.onerror = (event) => {
    run.hear(heard);
    run.fail(new DictationError(event.error));
  };

  recogniser.start();
  run.later(DictationLimits.recogniserStartMs, () => {
    if (!started) run.fail(new DictationError('timeout'));
  });
}
