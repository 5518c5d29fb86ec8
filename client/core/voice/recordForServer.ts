import type { Transcription } from '../api/areas/voice';
import { asRecordingFailure, DictationError } from './dictationError';
import { DictationLimits, RECORDING_TYPES } from './dictationLimits';
import type { DictationRun } from './dictationRun';
import { VoiceTexts } from './voiceTexts';
import type { WavRecorder } from './wavRecorder';
import { startWavRecorder } from './wavRecorder';

/** Sends a recording to be turned into text. */
export type Transcribe = (recording: Blob, signal: AbortSignal) => Promise<Transcription | null>;

function recordingType(): string | undefined {
  if (typeof MediaRecorder.isTypeSupported !== 'function') return undefined;
  return RECORDING_TYPES.find((type) => MediaRecorder.isTypeSupported(type));
}

const hasMediaRecorder = () => typeof MediaRecorder !== 'undefined';
const hasWebAudio = () => typeof AudioContext !== 'undefined';

/**
 * The web view's own recorder, started on the microphone, or null where it has none it can run:
 * some web views offer one that takes none of our types and, with its default, refuses to be
 * built or started (NotSupportedError); we then record through Web Audio ourselves.
 */
function startMediaRecorder(microphone: MediaStream): MediaRecorder | null {
  if (!hasMediaRecorder()) return null;
  const type = recordingType();
  try {
    const recorder = new MediaRecorder(microphone, type ? { mimeType: type } : undefined);
    recorder.start(DictationLimits.recordingSliceMs);
    return recorder;
  } catch (error) {
    if (!type && (error as { name?: unknown } | null)?.name === 'NotSupportedError' && hasWebAudio()) return null;
    throw asRecordingFailure(error);
  }
}

/** Sends what was recorded and delivers the server's text; an empty recording asks nothing. */
async function send(run: DictationRun, transcribe: Transcribe, recording: Blob): Promise<void> {
  if (recording.size === 0) return run.deliver('');
  try {
    const answer = await transcribe(recording, run.signal);
    run.deliver(answer?.text ?? '');
  } catch (error) {
    run.fail(error);
  }
}

/** Dictation by recording the microphone and having the server transcribe the whole recording. */
export async function recordForServer(run: DictationRun, transcribe: Transcribe): Promise<void> {
  const devices = navigator.mediaDevices as MediaDevices | undefined;
  if (typeof devices?.getUserMedia !== 'function' || !(hasMediaRecorder() || hasWebAudio())) {
    run.fail(new DictationError('unsupported'));
    return;
  }
  const microphone = await devices.getUserMedia({ audio: true }).catch((error: unknown) => {
    throw asRecordingFailure(error);
  });
  const releaseMicrophone = () => microphone.getTracks().forEach((track) => track.stop());
  run.onRelease(releaseMicrophone);
  if (!run.live()) return;

  const recorder = startMediaRecorder(microphone);
  if (recorder) recordWithMediaRecorder(run, transcribe, recorder, releaseMicrophone);
  else recordWav(run, transcribe, microphone, releaseMicrophone);
  run.update({ phase: 'listening', engine: VoiceTexts.engineServer, partial: '' });
}

function recordWithMediaRecorder(
  run: DictationRun,
  transcribe: Transcribe,
  recorder: MediaRecorder,
  releaseMicrophone: () => void,
): void {
  const slices: Blob[] = [];
  let size = 0;
  let stopping = false;
  run.onRelease(() => {
    recorder.ondataavailable = recorder.onerror = recorder.onstop = null;
    if (recorder.state !== 'inactive') recorder.stop();
  });

  const stop = () => {
    if (stopping) return;
    stopping = true;
    run.update({ phase: 'transcribing' });
    if (recorder.state !== 'inactive') recorder.stop();
    releaseMicrophone();
  };

  recorder.ondataavailable = (event) => {
    if (event.data.size === 0) return;
    slices.push(event.data);
    size += event.data.size;
    if (size > DictationLimits.recordingBytes) stop();
  };
  // Ending the dictation stops the recorder and the microphone; nothing recorded is sent.
  recorder.onerror = () => run.fail(new DictationError('recording'));
  recorder.onstop = () => {
    releaseMicrophone();
    run.update({ phase: 'transcribing' });
    void send(run, transcribe, new Blob(slices, { type: recorder.mimeType }));
  };

  run.setStop(stop);
  run.later(DictationLimits.recordingMs, stop);
}

/** Our own WAV recording, where the web view's recorder cannot run. */
function recordWav(run: DictationRun, transcribe: Transcribe, microphone: MediaStream, releaseMicrophone: () => void): void {
  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    run.update({ phase: 'transcribing' });
    releaseMicrophone();
    void recorder.stop().then(
      (recording) => send(run, transcribe, recording),
      (error: unknown) => run.fail(error),
    );
  };
  let recorder: WavRecorder;
  try {
    recorder = startWavRecorder(microphone, { limitBytes: DictationLimits.recordingBytes, onLimit: stop });
  } catch (error) {
    throw asRecordingFailure(error);
  }
  run.onRelease(() => recorder.cancel());
  run.setStop(stop);
  run.later(DictationLimits.recordingMs, stop);
}
