import type { Transcription } from '../api/areas/voice';
import { asRecordingFailure, DictationError } from './dictationError';
import { DictationLimits, RECORDING_TYPES } from './dictationLimits';
import type { DictationRun } from './dictationRun';
import { VoiceTexts } from './voiceTexts';

/** Sends a recording to be turned into text. */
export type Transcribe = (recording: Blob, signal: AbortSignal) => Promise<Transcription | null>;

function recordingType(): string | undefined {
  if (typeof MediaRecorder.isTypeSupported !== 'function') return undefined;
  return RECORDING_TYPES.find((type) => MediaRecorder.isTypeSupported(type));
}

/** Dictation by recording the microphone and having the server transcribe the whole recording. */
export async function recordForServer(run: DictationRun, transcribe: Transcribe): Promise<void> {
  const devices = navigator.mediaDevices as MediaDevices | undefined;
  if (typeof devices?.getUserMedia !== 'function' || typeof MediaRecorder === 'undefined') {
    run.fail(new DictationError('unsupported'));
    return;
  }
  const microphone = await devices.getUserMedia({ audio: true }).catch((error: unknown) => {
    throw asRecordingFailure(error);
  });
  const releaseMicrophone = () => microphone.getTracks().forEach((track) => track.stop());
  run.onRelease(releaseMicrophone);
  if (!run.live()) return;

  const type = recordingType();
  let recorder: MediaRecorder;
  try {
    recorder = new MediaRecorder(microphone, type ? { mimeType: type } : undefined);
  } catch (error) {
    throw asRecordingFailure(error);
  }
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
  const send = async () => {
    if (slices.length === 0) return run.deliver('');
    const recording = new Blob(slices, { type: recorder.mimeType || type || '' });
    try {
      const answer = await transcribe(recording, run.signal);
      run.deliver(answer?.text ?? '');
    } catch (error) {
      run.fail(error);
    }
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
    void send();
  };

  run.setStop(stop);
  recorder.start(DictationLimits.recordingSliceMs);
  run.update({ phase: 'listening', engine: VoiceTexts.engineServer, partial: '' });
  run.later(DictationLimits.recordingMs, stop);
}
