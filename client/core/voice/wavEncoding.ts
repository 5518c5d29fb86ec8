/**
 * WAV files of our own recorder: RIFF/WAVE, 16-bit PCM, one channel. Speech is recorded at
 * 16 kHz, enough for a transcription and a third of what a microphone usually delivers.
 */
const WAV_SAMPLE_RATE = 16_000;
export const WAV_TYPE = 'audio/wav';
/** The RIFF header, the "fmt " chunk and the "data" chunk's header. */
const WAV_HEADER_BYTES = 44;

const BYTES_PER_SAMPLE = 2;
const FMT_CHUNK_BYTES = 16;
const PCM_FORMAT = 1;
const MONO = 1;

/** How many samples `downsample` makes of `count` samples taken at `fromRate`. */
export function downsampledLength(count: number, fromRate: number): number {
  return fromRate <= WAV_SAMPLE_RATE ? count : Math.floor((count * WAV_SAMPLE_RATE) / fromRate);
}

/** The size of the WAV file that `count` samples taken at `fromRate` become. */
export function wavBytes(count: number, fromRate: number): number {
  return WAV_HEADER_BYTES + downsampledLength(count, fromRate) * BYTES_PER_SAMPLE;
}

/**
 * The samples brought to 16 kHz, each output sample the mean of the input samples it covers,
 * which keeps the higher frequencies from folding back into the speech. A rate already at or
 * below 16 kHz is kept as it is.
 */
export function downsample(samples: Float32Array, fromRate: number): Float32Array {
  if (fromRate <= WAV_SAMPLE_RATE) return samples;
  const ratio = fromRate / WAV_SAMPLE_RATE;
  const output = new Float32Array(downsampledLength(samples.length, fromRate));
  for (let index = 0; index < output.length; index += 1) {
    const first = Math.floor(index * ratio);
    const end = Math.min(samples.length, Math.floor((index + 1) * ratio));
    let sum = 0;
    for (let at = first; at < end; at += 1) sum += samples[at]!;
    output[index] = sum / Math.max(1, end - first);
  }
  return output;
}

/** A sample between -1 and 1 as a 16-bit integer; louder samples are clipped. */
export function toPcm16(sample: number): number {
  const clamped = Math.max(-1, Math.min(1, sample));
  return Math.round(clamped < 0 ? clamped * 0x8000 : clamped * 0x7fff);
}

function writeText(view: DataView, offset: number, text: string): void {
  for (let index = 0; index < text.length; index += 1) view.setUint8(offset + index, text.charCodeAt(index));
}

/** One WAV file of mono samples taken at `fromRate`, brought down to 16 kHz. */
export function encodeWav(recorded: Float32Array, fromRate: number): Blob {
  const samples = downsample(recorded, fromRate);
  const sampleRate = Math.min(fromRate, WAV_SAMPLE_RATE);
  const dataBytes = samples.length * BYTES_PER_SAMPLE;
  const view = new DataView(new ArrayBuffer(WAV_HEADER_BYTES + dataBytes));
  writeText(view, 0, 'RIFF');
  view.setUint32(4, WAV_HEADER_BYTES - 8 + dataBytes, true);
  writeText(view, 8, 'WAVE');
  writeText(view, 12, 'fmt ');
  view.setUint32(16, FMT_CHUNK_BYTES, true);
  view.setUint16(20, PCM_FORMAT, true);
  view.setUint16(22, MONO, true);
  view.setUint32(24, sampleRate, true);
  view.setUint32(28, sampleRate * BYTES_PER_SAMPLE * MONO, true);
  view.setUint16(32, BYTES_PER_SAMPLE * MONO, true);
  view.setUint16(34, BYTES_PER_SAMPLE * 8, true);
  writeText(view, 36, 'data');
  view.setUint32(40, dataBytes, true);
  samples.forEach((sample, index) => view.setInt16(WAV_HEADER_BYTES + index * BYTES_PER_SAMPLE, toPcm16(sample), true));
  return new Blob([view.buffer], { type: WAV_TYPE });
}
