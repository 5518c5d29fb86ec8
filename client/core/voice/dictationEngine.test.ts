import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../api/apiError';
import type { Transcription } from '../api/areas/voice';
import { startDictation } from './dictationEngine';
import type { DictationOptions } from './dictationEngine';
import { DictationError } from './dictationError';
import type { DictationState } from './dictationState';
import { installFakeMicrophone, installFakeRecogniser, removeFakeRecogniser } from '../testing/fakeSpeech';
import type { FakeMicrophone } from '../testing/fakeSpeech';
import { installFakeWebAudio } from '../testing/fakeWebAudio';
import type { FakeWebAudio } from '../testing/fakeWebAudio';

const PERMISSION = 'Permita o microfone nas configurações para usar o ditado.';
const STOPPED = 'O reconhecimento parou. Você pode gravar novamente para transcrever.';
const UNSUPPORTED = 'Este ambiente não permite gravação. Você pode usar o ditado do teclado.';
const MIB = 1024 * 1024;

interface Listener {
  texts: string[];
  states: DictationState[];
  errors: unknown[];
  transcribe: ReturnType<typeof vi.fn<(recording: Blob, signal: AbortSignal) => Promise<Transcription | null>>>;
  /** Whether the signal handed to the server call was already aborted when the call was made. */
  abortedAtCall: boolean[];
  options(extra?: Partial<DictationOptions>): DictationOptions;
  phase(): string | undefined;
}

function listener(answer: () => Promise<Transcription | null> = async () => ({ text: ' transcrito ' })): Listener {
  const heard: Listener = {
    texts: [],
    states: [],
    errors: [],
    abortedAtCall: [],
    transcribe: vi.fn((_recording: Blob, signal: AbortSignal) => {
      heard.abortedAtCall.push(signal.aborted);
      return answer();
    }),
    options: (extra = {}) => ({
      onText: (text) => heard.texts.push(text),
      onState: (state) => heard.states.push(state),
      onError: (error) => heard.errors.push(error),
      transcribe: heard.transcribe,
      ...extra,
    }),
    phase: () => heard.states.at(-1)?.phase,
  };
  return heard;
}

/** Lets the awaited steps of a start (the on-device query, the microphone request) run. */
const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  removeFakeRecogniser();
});

describe('dictation through the web view\'s recogniser', () => {
  it('listens in Portuguese with live partial text and, once stopped and ended, delivers the best alternatives joined', async () => {
    const made = installFakeRecogniser();
    const heard = listener();
    const session = startDictation(heard.options());
    expect(heard.phase()).toBe('starting');
    await settle();
    const created = made[0]!;
    expect(created).toMatchObject({ lang: 'pt-BR', interimResults: true, continuous: true, startCalls: 1 });

    created.begin();
    expect(heard.states.at(-1)).toEqual({ phase: 'listening', engine: 'Reconhecimento do navegador', partial: '' });
    created.hear(' olá', ' mundo ');
    expect(heard.states.at(-1)).toEqual({ phase: 'listening', engine: 'Reconhecimento do navegador', partial: 'olá mundo' });

    session.stop();
    expect(heard.states.at(-1)).toMatchObject({ phase: 'finishing', partial: 'olá mundo' });
    expect(created.stopCalls).toBe(1);
    created.hear(' olá', ' mundo', ' inteiro');
    expect(heard.phase()).toBe('finishing');
    created.end();

    expect(heard.texts).toEqual(['olá mundo inteiro']);
    expect(heard.phase()).toBe('idle');
    expect(created.aborted).toBe(true);
    expect(heard.errors).toEqual([]);
  });

  it.each([
    ['reports Portuguese ready on the device', 'available', 'No dispositivo', true],
    ['still has to download it', 'downloadable', 'Reconhecimento do navegador', false],
    ['fails the query', new Error('policy'), 'Reconhecimento do navegador', false],
  ])('works on the device only when the recogniser %s', async (_case, onDevice, engine, local) => {
    const made = installFakeRecogniser({ onDevice });
    const heard = listener();
    startDictation(heard.options());
    await settle();
    made[0]!.begin();
    expect(heard.states.at(-1)?.engine).toBe(engine);
    expect(made[0]!.processLocally).toBe(local);
  });

  it('fails with "timeout" when the recogniser has not started 8 s after being asked to', async () => {
    const made = installFakeRecogniser();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    await vi.advanceTimersByTimeAsync(7_999);
    expect(heard.errors).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(heard.errors).toHaveLength(1);
    expect(heard.errors[0]).toMatchObject({ code: 'timeout', message: STOPPED });
    expect(made[0]!.aborted).toBe(true);
  });

  it('stops listening by itself after 120 s', async () => {
    const made = installFakeRecogniser();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    made[0]!.begin();
    await vi.advanceTimersByTimeAsync(119_999);
    expect(made[0]!.stopCalls).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(made[0]!.stopCalls).toBe(1);
    expect(heard.phase()).toBe('finishing');
  });

  it('waits at most 2.5 s after a stop for the final result, then delivers what it heard', async () => {
    const made = installFakeRecogniser();
    const heard = listener();
    const session = startDictation(heard.options());
    await settle();
    made[0]!.begin();
    made[0]!.hear('até aqui');
    session.stop();
    await vi.advanceTimersByTimeAsync(2_499);
    expect(heard.texts).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(heard.texts).toEqual(['até aqui']);
    expect(heard.phase()).toBe('idle');
    made[0]!.end();
    expect(heard.texts).toEqual(['até aqui']);
  });

  it.each([
    ['not-allowed', PERMISSION],
    ['service-not-allowed', PERMISSION],
    ['network', STOPPED],
    ['no-speech', STOPPED],
  ])('an error "%s" hands over what was heard first, then fails with its text', async (code, message) => {
    const made = installFakeRecogniser();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    made[0]!.begin();
    made[0]!.hear('meia frase');
    made[0]!.fail(code);
    made[0]!.end();
    expect(heard.texts).toEqual(['meia frase']);
    expect(heard.errors).toEqual([expect.objectContaining({ code, message })]);
    expect(heard.phase()).toBe('listening');
  });

  it('treats a recogniser refused at its start as a refused microphone', async () => {
    installFakeRecogniser({ startThrows: new DOMException('no', 'NotAllowedError') });
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([expect.objectContaining({ code: 'permission', message: PERMISSION })]);
  });
});

describe('dictation by recording for the server', () => {
  let microphone: FakeMicrophone;

  afterEach(() => microphone.uninstall());

  it('records the microphone in 1 s slices and sends the whole recording once stopped', async () => {
    microphone = installFakeMicrophone();
    const heard = listener();
    const session = startDictation(heard.options());
    await settle();
    const recorder = microphone.recorders[0]!;
    expect(microphone.requests).toEqual([{ audio: true }]);
    expect(recorder.timeslice).toBe(1_000);
    expect(heard.states.at(-1)).toEqual({ phase: 'listening', engine: 'Whisper', partial: '' });

    recorder.slice(300);
    recorder.slice(0);
    recorder.slice(200);
    recorder.tailBytes = 100;
    session.stop();
    expect(heard.phase()).toBe('transcribing');
    expect(microphone.released()).toBe(true);
    await settle();

    const [recording] = heard.transcribe.mock.calls[0]!;
    expect(recording.size).toBe(600);
    expect(recording.type).toBe('audio/webm;codecs=opus');
    expect(heard.abortedAtCall).toEqual([false]);
    expect(heard.texts).toEqual(['transcrito']);
    expect(heard.phase()).toBe('idle');
  });

  it('a recording stopped before any sound was kept asks the server nothing', async () => {
    microphone = installFakeMicrophone();
    const heard = listener();
    const session = startDictation(heard.options());
    await settle();
    session.stop();
    await settle();
    expect(heard.transcribe).not.toHaveBeenCalled();
    expect(heard.texts).toEqual([]);
    expect(heard.phase()).toBe('idle');
  });

  it('uses the web view\'s recogniser only when not told to record for the server', async () => {
    const made = installFakeRecogniser();
    microphone = installFakeMicrophone();
    startDictation(listener().options({ serverOnly: true }));
    await settle();
    expect(made).toEqual([]);
    expect(microphone.recorders).toHaveLength(1);
  });

  it.each([
    ['every type', ['audio/webm;codecs=opus', 'audio/mp4', 'audio/ogg;codecs=opus'], { mimeType: 'audio/webm;codecs=opus' }],
    ['mp4 and ogg', ['audio/ogg;codecs=opus', 'audio/mp4'], { mimeType: 'audio/mp4' }],
    ['only ogg', ['audio/ogg;codecs=opus'], { mimeType: 'audio/ogg;codecs=opus' }],
    ['none of them', [], undefined],
  ])('picks the first preferred media type the recorder takes: %s', async (_case, types, options) => {
    microphone = installFakeMicrophone({ types });
    startDictation(listener().options());
    await settle();
    expect(microphone.recorders[0]!.options).toEqual(options);
  });

  it('stops at the slice that takes the recording past 12 MiB and sends every slice', async () => {
    microphone = installFakeMicrophone();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    const recorder = microphone.recorders[0]!;
    recorder.slice(6 * MIB);
    recorder.slice(6 * MIB);
    expect(recorder.state).toBe('recording');
    recorder.slice(1);
    expect(recorder.state).toBe('inactive');
    expect(heard.phase()).toBe('transcribing');
    await settle();
    expect(heard.transcribe).toHaveBeenCalledOnce();
    expect(heard.transcribe.mock.calls[0]![0].size).toBe(12 * MIB + 1);
  });

  it('stops recording by itself after 119 s', async () => {
    microphone = installFakeMicrophone();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    microphone.recorders[0]!.slice(10);
    await vi.advanceTimersByTimeAsync(118_999);
    expect(microphone.recorders[0]!.state).toBe('recording');
    await vi.advanceTimersByTimeAsync(1);
    expect(heard.transcribe).toHaveBeenCalledOnce();
    expect(heard.texts).toEqual(['transcrito']);
  });

  it.each([
    ['refused', 'NotAllowedError', PERMISSION],
    ['refused by a policy', 'SecurityError', PERMISSION],
    ['missing (Chromium)', 'NotFoundError', UNSUPPORTED],
    ['missing (WebKit)', 'OverconstrainedError', UNSUPPORTED],
  ])('fails with its own text when the microphone is %s', async (_case, name, message) => {
    microphone = installFakeMicrophone({ refusal: new DOMException('no', name) });
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([expect.any(DictationError)]);
    expect(heard.errors[0]).toMatchObject({ message });
  });

  it('fails as unable to record when the web view offers a recorder it cannot run and has no Web Audio, and closes the microphone', async () => {
    microphone = installFakeMicrophone({ recorderFailure: new DOMException('The MediaRecorder is unsupported on this platform', 'NotSupportedError') });
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([expect.objectContaining({ message: UNSUPPORTED })]);
    expect(microphone.requests).toHaveLength(1);
    expect(microphone.released()).toBe(true);
  });

  it('fails with the exception itself when opening the microphone fails otherwise', async () => {
    const failure = new DOMException('busy', 'NotReadableError');
    microphone = installFakeMicrophone({ refusal: failure });
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([failure]);
  });

  it('fails without microphone access, before asking for anything', async () => {
    microphone = installFakeMicrophone();
    delete (navigator as unknown as { mediaDevices?: unknown }).mediaDevices;
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([expect.objectContaining({ message: UNSUPPORTED })]);
  });

  it('fails without a recorder, leaving the microphone closed', async () => {
    microphone = installFakeMicrophone();
    delete (window as unknown as { MediaRecorder?: unknown }).MediaRecorder;
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([expect.objectContaining({ message: UNSUPPORTED })]);
    expect(microphone.requests).toEqual([]);
  });

  it('a recorder error fails the dictation, sends nothing and releases the microphone', async () => {
    microphone = installFakeMicrophone();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    microphone.recorders[0]!.slice(10);
    microphone.recorders[0]!.breakDown();
    await settle();
    expect(heard.errors).toEqual([expect.objectContaining({ message: 'A gravação falhou. Seu rascunho foi preservado.' })]);
    expect(heard.transcribe).not.toHaveBeenCalled();
    expect(microphone.released()).toBe(true);
  });

  it('a failed transcription fails the dictation with the server\'s error', async () => {
    microphone = installFakeMicrophone();
    const refusal = new ApiError('Nenhum serviço de transcrição configurado.', 503);
    const heard = listener(() => Promise.reject(refusal));
    const session = startDictation(heard.options());
    await settle();
    microphone.recorders[0]!.slice(10);
    session.stop();
    await settle();
    expect(heard.errors).toEqual([refusal]);
    expect(heard.texts).toEqual([]);
  });
});

const UNRUNNABLE = new DOMException('The MediaRecorder is unsupported on this platform', 'NotSupportedError');

describe('recording a WAV file through Web Audio where the web view\'s recorder cannot run', () => {
  let microphone: FakeMicrophone;
  let audio: FakeWebAudio;

  afterEach(() => {
    microphone.uninstall();
    audio.uninstall();
  });

  /** The web view of the desktop app: a recorder that takes no type and cannot be built. */
  function installDesktopWebView(sampleRate = 48_000) {
    microphone = installFakeMicrophone({ types: [], recorderFailure: UNRUNNABLE });
    audio = installFakeWebAudio({ sampleRate });
  }

  async function wavHeader(recording: Blob) {
    const view = new DataView(await recording.slice(0, 44).arrayBuffer());
    return { riff: String.fromCharCode(view.getUint8(0), view.getUint8(1), view.getUint8(2), view.getUint8(3)), rate: view.getUint32(24, true) };
  }

  it.each([
    ['no recorder at all', () => installFakeMicrophone(), true, 'wav'],
    ['a recorder that takes no type and cannot be built', () => installFakeMicrophone({ types: [], recorderFailure: UNRUNNABLE }), false, 'wav'],
    ['a recorder that takes no type, is built, but cannot start', () => installFakeMicrophone({ types: [], recorderStartFailure: UNRUNNABLE }), false, 'wav'],
    ['a recorder that takes no type but runs with its default', () => installFakeMicrophone({ types: [] }), false, 'recorder'],
    ['a recorder that takes a type', () => installFakeMicrophone(), false, 'recorder'],
  ])('with %s, records with %s', async (_case, install, removeRecorder, expected) => {
    microphone = install();
    if (removeRecorder) delete (window as unknown as { MediaRecorder?: unknown }).MediaRecorder;
    audio = installFakeWebAudio();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    const recording = microphone.recorders.filter((recorder) => recorder.state === 'recording');
    expect({ recorders: recording.length, contexts: audio.contexts.length }).toEqual(
      expected === 'wav' ? { recorders: 0, contexts: 1 } : { recorders: 1, contexts: 0 },
    );
    expect(heard.states.at(-1)).toEqual({ phase: 'listening', engine: 'Whisper', partial: '' });
    expect(heard.errors).toEqual([]);
  });

  it('wires the microphone into a processor, and once stopped sends one 16 kHz WAV of every chunk', async () => {
    installDesktopWebView();
    const heard = listener();
    const session = startDictation(heard.options());
    await settle();
    const context = audio.contexts[0]!;
    expect(context.sources).toHaveLength(1);
    expect(context.sources[0]!.node.connectedTo).toEqual([context.processor]);
    expect(context.processor.connectedTo).toEqual([context.destination]);

    context.processor.feed(new Float32Array(4_096).fill(0.5));
    context.processor.feed(new Float32Array(4_096).fill(-0.5));
    session.stop();
    expect(heard.phase()).toBe('transcribing');
    expect(microphone.released()).toBe(true);
    expect(context.state).toBe('closed');
    context.processor.feed(new Float32Array(4_096).fill(1));
    await settle();

    expect(heard.transcribe).toHaveBeenCalledOnce();
    const [recording] = heard.transcribe.mock.calls[0]!;
    expect(recording.type).toBe('audio/wav');
    expect(recording.size).toBe(44 + 2 * Math.floor((8_192 * 16_000) / 48_000));
    expect(await wavHeader(recording)).toEqual({ riff: 'RIFF', rate: 16_000 });
    const samples = new Int16Array(await recording.slice(44).arrayBuffer());
    // Each chunk is kept as it was heard, not as the buffer the web view reuses afterwards.
    expect([samples[0], samples[1_364], samples[1_366], samples.at(-1)]).toEqual([16_384, 16_384, -16_384, -16_384]);
    expect(heard.abortedAtCall).toEqual([false]);
    expect(heard.texts).toEqual(['transcrito']);
    expect(heard.phase()).toBe('idle');
  });

  it('resumes an audio context the web view starts suspended, which would otherwise record nothing', async () => {
    microphone = installFakeMicrophone({ types: [], recorderFailure: UNRUNNABLE });
    audio = installFakeWebAudio({ suspended: true });
    startDictation(listener().options());
    await settle();
    expect(audio.contexts[0]!.state).toBe('running');
  });

  it('stops before the chunk that would take the file past 12 MiB and sends everything kept', async () => {
    installDesktopWebView(16_000);
    const heard = listener();
    startDictation(heard.options());
    await settle();
    const processor = audio.contexts[0]!.processor;
    const samplesAtLimit = (12 * MIB - 44) / 2;
    processor.feed(new Float32Array(samplesAtLimit - 1));
    processor.feed(new Float32Array(1));
    expect(heard.phase()).toBe('listening');
    processor.feed(new Float32Array(1));
    expect(heard.phase()).toBe('transcribing');
    await settle();
    expect(heard.transcribe).toHaveBeenCalledOnce();
    expect(heard.transcribe.mock.calls[0]![0].size).toBe(12 * MIB);
    expect(audio.contexts[0]!.state).toBe('closed');
  });

  it('stops by itself after 119 s', async () => {
    installDesktopWebView();
    const heard = listener();
    startDictation(heard.options());
    await settle();
    audio.contexts[0]!.processor.feed(new Float32Array(4_096));
    await vi.advanceTimersByTimeAsync(118_999);
    expect(heard.transcribe).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(heard.transcribe).toHaveBeenCalledOnce();
    expect(heard.texts).toEqual(['transcrito']);
  });

  it('a stop before any sound reached the processor asks the server nothing', async () => {
    installDesktopWebView();
    const heard = listener();
    const session = startDictation(heard.options());
    await settle();
    session.stop();
    await settle();
    expect(heard.transcribe).not.toHaveBeenCalled();
    expect(heard.phase()).toBe('idle');
    expect(audio.contexts[0]!.state).toBe('closed');
  });

  it('cancelling while listening releases the microphone and the audio, and sends nothing', async () => {
    installDesktopWebView();
    const heard = listener();
    const session = startDictation(heard.options());
    await settle();
    const context = audio.contexts[0]!;
    context.processor.feed(new Float32Array(4_096).fill(0.2));
    session.cancel();
    context.processor.feed(new Float32Array(4_096).fill(0.2));
    session.stop();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(heard.transcribe).not.toHaveBeenCalled();
    expect(microphone.released()).toBe(true);
    expect(context.state).toBe('closed');
    expect(context.sources[0]!.node.connectedTo).toEqual([]);
    expect(context.processor.onaudioprocess).toBeNull();
    expect(heard.states.map((state) => state.phase)).toEqual(['starting', 'listening', 'idle']);
  });

  it('a failed transcription fails the dictation with the server\'s error, with the audio closed', async () => {
    const refusal = new ApiError('Nenhum serviço de transcrição configurado.', 503);
    installDesktopWebView();
    const heard = listener(() => Promise.reject(refusal));
    const session = startDictation(heard.options());
    await settle();
    audio.contexts[0]!.processor.feed(new Float32Array(4_096));
    session.stop();
    await settle();
    expect(heard.errors).toEqual([refusal]);
    expect(heard.texts).toEqual([]);
    expect(audio.contexts[0]!.closeCalls).toBe(1);
    expect(microphone.released()).toBe(true);
  });

  it('fails with the exception when the audio cannot be opened, and closes the microphone', async () => {
    const failure = new DOMException('no audio device', 'InvalidStateError');
    microphone = installFakeMicrophone({ types: [], recorderFailure: UNRUNNABLE });
    audio = installFakeWebAudio({ failure });
    const heard = listener();
    startDictation(heard.options());
    await settle();
    expect(heard.errors).toEqual([failure]);
    expect(microphone.released()).toBe(true);
  });
});

describe('one dictation per window', () => {
  let microphone: FakeMicrophone | undefined;

  afterEach(() => microphone?.uninstall());

  it('a second start cancels the first, whose late events change nothing', async () => {
    const made = installFakeRecogniser();
    const first = listener();
    const second = listener();
    startDictation(first.options());
    await settle();
    made[0]!.begin();
    made[0]!.hear('primeiro');
    startDictation(second.options());
    await settle();

    expect(first.phase()).toBe('idle');
    expect(made[0]!.aborted).toBe(true);
    const statesBefore = first.states.length;
    made[0]!.hear('tarde demais');
    made[0]!.end();
    made[0]!.fail('network');
    expect(first.states).toHaveLength(statesBefore);
    expect(first.texts).toEqual([]);
    expect(first.errors).toEqual([]);
    expect(second.phase()).toBe('starting');
  });

  it('cancelling during the transcription aborts the call and drops its answer', async () => {
    microphone = installFakeMicrophone();
    let answer: (value: Transcription) => void = () => undefined;
    const heard = listener(() => new Promise((resolve) => (answer = resolve)));
    const session = startDictation(heard.options());
    await settle();
    microphone.recorders[0]!.slice(10);
    session.stop();
    await settle();
    session.cancel();
    expect(heard.transcribe.mock.calls[0]![1].aborted).toBe(true);
    answer({ text: 'não deve chegar' });
    await settle();
    expect(heard.texts).toEqual([]);
    expect(heard.states.filter((state) => state.phase === 'idle')).toHaveLength(1);
  });

  it('aborting the caller\'s signal while the microphone is being opened cancels and closes it again', async () => {
    microphone = installFakeMicrophone();
    const controller = new AbortController();
    const heard = listener();
    startDictation(heard.options({ signal: controller.signal }));
    controller.abort();
    await settle();
    expect(microphone.recorders).toEqual([]);
    expect(microphone.released()).toBe(true);
    expect(heard.states.map((state) => state.phase)).toEqual(['starting']);
  });
});
