import { encodeWav, WAV_TYPE, wavBytes } from './wavEncoding';

/**
 * Samples per audio callback: about 85 ms at 48 kHz, long enough that the main thread is not
 * woken too often, short enough that a stop loses little.
 */
const CHUNK_SAMPLES = 4096;

export interface WavRecorderOptions {
  /** The largest WAV file the recording may become. */
  limitBytes: number;
  /** Called once when the next chunk would take the file past `limitBytes`; that chunk is not kept. */
  onLimit(): void;
}

export interface WavRecorder {
  /** Ends the recording: the WAV file of everything kept, or an empty blob when nothing was. */
  stop(): Promise<Blob>;
  /** Ends the recording and drops it. */
  cancel(): void;
}

/**
 * Records a microphone stream as one mono WAV file through Web Audio, for web views whose own
 * recorder cannot run. It listens with a ScriptProcessorNode, deprecated but present in every
 * engine we run in: an AudioWorklet needs its code at a module URL, and the app's content policy
 * takes scripts only from its own files, never from a blob: URL. The microphone stays the
 * caller's to release; stopping or cancelling closes the audio context.
 */
export function startWavRecorder(stream: MediaStream, { limitBytes, onLimit }: WavRecorderOptions): WavRecorder {
  const context = new AudioContext();
  let closed = false;
  const closeContext = () => {
    if (closed) return;
    closed = true;
    void context.close();
  };
  let source: MediaStreamAudioSourceNode;
  let processor: ScriptProcessorNode;
  try {
    source = context.createMediaStreamSource(stream);
    processor = context.createScriptProcessor(CHUNK_SAMPLES, 1, 1);
  } catch (error) {
    closeContext();
    throw error;
  }
  const chunks: Float32Array[] = [];
  let kept = 0;
  let full = false;

  processor.onaudioprocess = (event) => {
    if (full) return;
    const chunk = event.inputBuffer.getChannelData(0);
    if (wavBytes(kept + chunk.length, context.sampleRate) > limitBytes) {
      full = true;
      onLimit();
      return;
    }
    // The web view reuses the buffer for the next callback: keep a copy.
    chunks.push(chunk.slice());
    kept += chunk.length;
  };
  source.connect(processor);
  // A processor that reaches no destination is never called in Chromium; its output is silence.
  processor.connect(context.destination);
  // Resuming can only fail once the context is closed, when there is nothing left to record.
  if (context.state === 'suspended') context.resume().catch(() => undefined);

  const close = () => {
    processor.onaudioprocess = null;
    source.disconnect();
    processor.disconnect();
    closeContext();
  };

  const recorded = () => {
    const samples = new Float32Array(kept);
    let at = 0;
    for (const chunk of chunks) {
      samples.set(chunk, at);
      at += chunk.length;
    }
    return samples;
  };

  return {
    stop: async () => {
      close();
      return kept === 0 ? new Blob([], { type: WAV_TYPE }) : encodeWav(recorded(), context.sampleRate);
    },
    cancel: () => {
      close();
      chunks.length = 0;
      kept = 0;
    },
  };
}
