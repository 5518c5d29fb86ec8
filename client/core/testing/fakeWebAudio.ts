/**
 * A stand-in for the web view's Web Audio in unit tests: the audio contexts made, the nodes they
 * made and how they are wired. A test feeds the processor chunks as the web view would, in one
 * buffer that the next callback overwrites.
 */

class FakeNode {
  connectedTo: unknown[] = [];

  connect(destination: unknown): void {
    this.connectedTo.push(destination);
  }

  disconnect(): void {
    this.connectedTo = [];
  }
}

export class FakeProcessor extends FakeNode {
  onaudioprocess: ((event: { inputBuffer: { getChannelData(channel: number): Float32Array } }) => void) | null = null;

  constructor(readonly bufferSize: number) {
    super();
  }

  /** Hands the recorder one chunk, then wipes the buffer as the web view reuses it. */
  feed(samples: ArrayLike<number>): void {
    const buffer = Float32Array.from(samples);
    this.onaudioprocess?.({ inputBuffer: { getChannelData: () => buffer } });
    buffer.fill(0);
  }
}

export class FakeAudioContext {
  state: AudioContextState = 'running';
  readonly destination = new FakeNode();
  sources: { stream: unknown; node: FakeNode }[] = [];
  processors: FakeProcessor[] = [];
  closeCalls = 0;

  constructor(readonly sampleRate: number) {}

  createMediaStreamSource(stream: unknown): FakeNode {
    const node = new FakeNode();
    this.sources.push({ stream, node });
    return node;
  }

  createScriptProcessor(bufferSize: number): FakeProcessor {
    const processor = new FakeProcessor(bufferSize);
    this.processors.push(processor);
    return processor;
  }

  async resume(): Promise<void> {
    this.state = 'running';
  }

  async close(): Promise<void> {
    this.closeCalls += 1;
    this.state = 'closed';
  }

  /** The one processor, once the recorder has wired it between the microphone and the output. */
  get processor(): FakeProcessor {
    return this.processors[0]!;
  }
}

export interface FakeWebAudio {
  contexts: FakeAudioContext[];
  uninstall(): void;
}

export interface FakeWebAudioSetup {
  /** The rate the web view runs its audio at. */
  sampleRate?: number;
  /** Makes creating an audio context throw this. */
  failure?: Error;
  /** Starts each context suspended, as a web view does before it lets a page play sound. */
  suspended?: boolean;
}

/** Installs `AudioContext`; `uninstall` takes it away again. */
export function installFakeWebAudio({ sampleRate = 48_000, failure, suspended = false }: FakeWebAudioSetup = {}): FakeWebAudio {
  const audio: FakeWebAudio = {
    contexts: [],
    uninstall: () => {
      delete (window as unknown as { AudioContext?: unknown }).AudioContext;
    },
  };
  class Installed extends FakeAudioContext {
    constructor() {
      if (failure) throw failure;
      super(sampleRate);
      if (suspended) this.state = 'suspended';
      audio.contexts.push(this);
    }
  }
  Object.defineProperty(window, 'AudioContext', { configurable: true, writable: true, value: Installed });
  return audio;
}
