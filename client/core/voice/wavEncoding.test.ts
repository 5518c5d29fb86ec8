import { describe, expect, it } from 'vitest';
import { downsample, downsampledLength, encodeWav, toPcm16, wavBytes } from './wavEncoding';

async function bytesOf(blob: Blob): Promise<DataView> {
  return new DataView(await blob.arrayBuffer());
}

const text = (view: DataView, offset: number, length: number) =>
  String.fromCharCode(...Array.from({ length }, (_, index) => view.getUint8(offset + index)));

describe('WAV files of the recorder', () => {
  it('writes a 16-bit mono PCM header at 16 kHz whose sizes match the data', async () => {
    const wav = encodeWav(new Float32Array(30), 48_000);
    const view = await bytesOf(wav);
    expect(wav.type).toBe('audio/wav');
    expect(view.byteLength).toBe(44 + 10 * 2);
    expect(view.byteLength).toBe(wavBytes(30, 48_000));
    const fields: Array<[string, number | string]> = [
      ['riff', text(view, 0, 4)],
      ['riffSize', view.getUint32(4, true)],
      ['wave', text(view, 8, 4)],
      ['fmt', text(view, 12, 4)],
      ['fmtSize', view.getUint32(16, true)],
      ['format', view.getUint16(20, true)],
      ['channels', view.getUint16(22, true)],
      ['sampleRate', view.getUint32(24, true)],
      ['byteRate', view.getUint32(28, true)],
      ['blockAlign', view.getUint16(32, true)],
      ['bitsPerSample', view.getUint16(34, true)],
      ['data', text(view, 36, 4)],
      ['dataSize', view.getUint32(40, true)],
    ];
    expect(Object.fromEntries(fields)).toEqual({
      riff: 'RIFF',
      riffSize: 36 + 20,
      wave: 'WAVE',
      fmt: 'fmt ',
      fmtSize: 16,
      format: 1,
      channels: 1,
      sampleRate: 16_000,
      byteRate: 32_000,
      blockAlign: 2,
      bitsPerSample: 16,
      data: 'data',
      dataSize: 20,
    });
  });

  it('keeps a rate already at or below 16 kHz in the header', async () => {
    const view = await bytesOf(encodeWav(new Float32Array(4), 8_000));
    expect(view.getUint32(24, true)).toBe(8_000);
    expect(view.getUint32(28, true)).toBe(16_000);
    expect(view.getUint32(40, true)).toBe(8);
  });

  it.each([
    ['silence', 0, 0],
    ['full scale up', 1, 32_767],
    ['full scale down', -1, -32_768],
    ['half up, rounded', 0.5, 16_384],
    ['half down', -0.5, -16_384],
    ['a quiet sample', 0.001, 33],
    ['clipped above', 1.7, 32_767],
    ['clipped below', -3, -32_768],
  ])('turns a sample into 16-bit PCM: %s', (_case, sample, pcm) => {
    expect(toPcm16(sample)).toBe(pcm);
  });

  it('stores the samples little-endian after the header, clipped', async () => {
    const view = await bytesOf(encodeWav(Float32Array.from([0.25, -1.5, 1, -0.25]), 16_000));
    expect([0, 1, 2, 3].map((index) => view.getInt16(44 + index * 2, true))).toEqual([8_192, -32_768, 32_767, -8_192]);
  });

  it.each([
    [48_000, 4_096, 1_365],
    [48_000, 3, 1],
    [48_000, 2, 0],
    [44_100, 44_100, 16_000],
    [44_100, 4_096, 1_486],
    [16_000, 4_096, 4_096],
    [8_000, 100, 100],
  ])('brings %i Hz to 16 kHz: %i samples become %i', (rate, count, length) => {
    expect(downsampledLength(count, rate)).toBe(length);
    expect(downsample(new Float32Array(count), rate)).toHaveLength(length);
  });

  it('averages the samples each output sample covers, so a tone above 8 kHz does not fold back at full strength', () => {
    const steps = Float32Array.from([0.3, 0.6, 0.9, -0.3, -0.3, -0.3, 1, -1, 0]);
    expect(Array.from(downsample(steps, 48_000))).toEqual([
      expect.closeTo(0.6, 6),
      expect.closeTo(-0.3, 6),
      expect.closeTo(0, 6),
    ]);
    // 12 kHz at 48 kHz: +1, 0, -1, 0, ... Each group of three sums to a small value, never a full swing.
    const tone = Float32Array.from({ length: 480 }, (_, index) => Math.round(Math.sin((index * Math.PI) / 2)));
    expect(Math.max(...downsample(tone, 48_000).map(Math.abs))).toBeLessThanOrEqual(1 / 3 + 1e-6);
  });
});
