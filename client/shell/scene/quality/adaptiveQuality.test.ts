import { describe, expect, it } from 'vitest';
import { AdaptiveQuality, basePixelRatio } from './adaptiveQuality';

const window = (quality: AdaptiveQuality, frameMs: number) =>
  Array.from({ length: 90 }, () => quality.record(frameMs)).some(Boolean);

describe('adaptive pixel ratio', () => {
  it('keeps the ratio while 90-frame averages stay under 28 ms', () => {
    const quality = new AdaptiveQuality();
    expect(window(quality, 27.9)).toBe(false);
    expect(quality.cap).toBe(Number.POSITIVE_INFINITY);
  });

  it('drops to 1, then 0.75, then never changes again', () => {
    const quality = new AdaptiveQuality();
    expect(window(quality, 28)).toBe(true);
    expect(quality.cap).toBe(1);
    expect(window(quality, 5)).toBe(false);
    expect(quality.cap).toBe(1);
    expect(window(quality, 40)).toBe(true);
    expect(quality.cap).toBe(0.75);
    expect(window(quality, 60)).toBe(false);
    expect(quality.cap).toBe(0.75);
  });

  it('judges a window only once it is full', () => {
    const quality = new AdaptiveQuality();
    expect(Array.from({ length: 89 }, () => quality.record(100)).some(Boolean)).toBe(false);
    expect(quality.record(100)).toBe(true);
  });

  it.each([
    [2, false, 1.5],
    [2, true, 1.25],
    [1, false, 1],
  ])('device ratio %s (compact %s) starts at %s', (device, compact, ratio) => {
    expect(basePixelRatio(device, compact)).toBe(ratio);
  });
});
