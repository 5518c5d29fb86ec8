import type { Recogniser, RecogniserClass, RecognitionErrorEvent, RecognitionResultEvent } from '../voice/recogniser';

/**
 * Stand-ins for the web view's speech recogniser and microphone recorder in unit tests. Tests
 * drive them as the web view would: the recogniser starts, hears, ends or fails when told; the
 * recorder hands over slices of a given size.
 */

export class FakeRecogniser implements Recogniser {
  lang = '';
  interimResults = false;
  continuous = false;
  processLocally?: boolean;
  onstart: (() => void) | null = null;
  onresult: ((event: RecognitionResultEvent) => void) | null = null;
  onerror: ((event: RecognitionErrorEvent) => void) | null = null;
  onend: (() => void) | null = null;
  startCalls = 0;
  stopCalls = 0;
  aborted = false;

  start(): void {
    this.startCalls += 1;
  }

  stop(): void {
    this.stopCalls += 1;
  }

  abort(): void {
    this.aborted = true;
  }

  begin(): void {
    this.onstart?.();
  }

  /** One result per phrase, each with a worse second alternative that must never be used. */
  hear(...phrases: string[]): void {
    this.onresult?.({ results: phrases.map((transcript) => [{ transcript }, { transcript: 'ALTERNATIVA' }]) });
  }

  end(): void {
    this.onend?.();
  }

  fail(code: string): void {
    this.onerror?.({ error: code });
  }
}

export interface FakeRecogniserSetup {
  /** What the on-device availability query answers; an Error makes it fail; undefined: no on-device support. */
  onDevice?: string | Error;
  /** Makes `start` throw this. */
  startThrows?: Error;
}

/** Installs a recogniser under the web view's prefixed name and keeps every instance created. */
export function installFakeRecogniser(setup: FakeRecogniserSetup = {}): FakeRecogniser[] {
  const made: FakeRecogniser[] = [];
  const { onDevice, startThrows } = setup;
  class Installed extends FakeRecogniser {
    constructor() {
      super();
      if (onDevice !== undefined) this.processLocally = false;
      made.push(this);
    }

    override start(): void {
      super.start();
      if (startThrows) throw startThrows;
    }
  }
  const withQuery = Installed as unknown as RecogniserClass;
  if (onDevice !== undefined) {
    withQuery.available = async () => {
      if (onDevice instanceof Error) throw onDevice;
      return onDevice;
    };
  }
  (window as unknown as { webkitSpeechRecognition: RecogniserClass }).webkitSpeechRecognition = withQuery;
  return made;
}

export function removeFakeRecogniser(): void {
  delete (window as unknown as { webkitSpeechRecognition?: unknown }).webkitSpeechRecognition;
}

export class FakeRecorder {
  state: RecordingState = 'inactive';
  mimeType: string;
  timeslice: number | undefined;
  ondataavailable: ((event: { data: Blob }) => void) | null = null;
  onerror: (() => void) | null = null;
  onstop: (() => void) | null = null;
  /** Bytes of the last slice the web view hands over when the recorder stops. */
  tailBytes = 0;

  constructor(
    readonly stream: unknown,
    readonly options?: { mimeType?: string },
  ) {
    this.mimeType = options?.mimeType ?? 'audio/webm';
  }

  start(timeslice?: number): void {
    this.state = 'recording';
    this.timeslice = timeslice;
  }

  /** Like the web view: the last slice, then the stop event, never inside the call itself. */
  stop(): void {
    this.state = 'inactive';
    void Promise.resolve().then(() => {
      this.slice(this.tailBytes);
      this.onstop?.();
    });
  }

  slice(bytes: number): void {
    this.ondataavailable?.({ data: new Blob([new Uint8Array(bytes)]) });
  }

  breakDown(): void {
    this.onerror?.();
  }
}

export interface FakeMicrophone {
  recorders: FakeRecorder[];
  /** What each microphone request asked for. */
  requests: MediaStreamConstraints[];
  /** Whether every track opened so far has been stopped. */
  released(): boolean;
  uninstall(): void;
}

export interface FakeMicrophoneSetup {
  /** Makes the microphone request fail with this. */
  refusal?: Error;
  /** The media types the recorder takes. */
  types?: readonly string[];
  /** Makes creating a recorder throw this, as a web view that offers one it cannot run. */
  recorderFailure?: Error;
  /** Makes starting a recorder throw this, as a web view that builds one it cannot run. */
  recorderStartFailure?: Error;
}

/** Installs a microphone and a recorder class; `uninstall` takes both away again. */
export function installFakeMicrophone(setup: FakeMicrophoneSetup = {}): FakeMicrophone {
  const { refusal, types = ['audio/webm;codecs=opus'], recorderFailure, recorderStartFailure } = setup;
  const tracks: { stopped: boolean }[] = [];
  const microphone: FakeMicrophone = {
    recorders: [],
    requests: [],
    released: () => tracks.every((track) => track.stopped),
    uninstall: () => {
      delete (navigator as unknown as { mediaDevices?: unknown }).mediaDevices;
      delete (window as unknown as { MediaRecorder?: unknown }).MediaRecorder;
    },
  };
  const devices = {
    getUserMedia: async (constraints: MediaStreamConstraints) => {
      microphone.requests.push(constraints);
      if (refusal) throw refusal;
      const track = {
        stopped: false,
        stop() {
          this.stopped = true;
        },
      };
      tracks.push(track);
      return { getTracks: () => [track] };
    },
  };
  class Installed extends FakeRecorder {
    static isTypeSupported(type: string): boolean {
      return types.includes(type);
    }

    constructor(stream: unknown, options?: { mimeType?: string }) {
      super(stream, options);
      if (recorderFailure) throw recorderFailure;
      microphone.recorders.push(this);
    }

    override start(timeslice?: number): void {
      if (recorderStartFailure) throw recorderStartFailure;
      super.start(timeslice);
    }
  }
  Object.defineProperty(navigator, 'mediaDevices', { configurable: true, value: devices });
  Object.defineProperty(window, 'MediaRecorder', { configurable: true, writable: true, value: Installed });
  return microphone;
}
