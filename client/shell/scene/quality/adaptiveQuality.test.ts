import { describe, expect, it } from 'vitest';
import { AdaptiveQuality, basePixelRatio } from './adaptiveQuality';

/** Feeds frames of `frameMs` until a window is judged; answers whether the quality dropped. */
const window = (quality: AdaptiveQuality, frameMs: number) => {
  for (let i = 0; i < 90; i += 1) {
    const dropped = quality.record(frameMs);
    if (dropped || (i + 1) * frameMs >= 90 * 28) return dropped;
  }
  return false;
};

describe('adaptive quality', () => {
  it('keeps everything while 90-frame averages stay under 28 ms', () => {
    const quality = new AdaptiveQuality();
    expect(window(quality, 27.9)).toBe(false);
    expect(quality.pixelRatioCap).toBe(Number.POSITIVE_INFINITY);
    expect(quality.fieldShare).toBe(1);
  });

  it('caps the pixel ratio at 1, then 0.75, and never raises it', () => {
    const quality = new AdaptiveQuality();
    expect(window(quality, 28)).toBe(true);
    expect(quality.pixelRatioCap).toBe(1);
    expect(window(quality, 5)).toBe(false);
    expect(quality.pixelRatioCap).toBe(1);
    expect(window(quality, 40)).toBe(true);
    expect(quality.pixelRatioCap).toBe(0.75);
    expect(window(quality, 40)).toBe(false);
    expect(quality.pixelRatioCap).toBe(0.75);
    expect(quality.fieldShare).toBe(1);
  });

  it('judges a window of 90 frames only once it is full', () => {
    const quality = new AdaptiveQuality();
    expect(Array.from({ length: 89 }, () => quality.record(28)).some(Boolean)).toBe(false);
    expect(quality.record(28)).toBe(true);
  });

  it('judges very slow frames after a few of them and thins the field by how slow they are', () => {
    const quality = new AdaptiveQuality();
    expect(quality.record(1000)).toBe(false);
    expect(quality.record(1000)).toBe(false);
    expect(quality.record(1000)).toBe(true);
    expect(quality.pixelRatioCap).toBe(1);
    expect(quality.fieldShare).toBeCloseTo(0.1, 9);
    expect(quality.record(5000)).toBe(true);
    expect(quality.pixelRatioCap).toBe(0.75);
    expect(quality.fieldShare).toBeCloseTo(0.1, 9);
    expect(quality.record(5000)).toBe(false);
  });

  it('thins a field twice as slow as the budget to at most 60 %', () => {
    const quality = new AdaptiveQuality();
    expect(window(quality, 60)).toBe(true);
    expect(quality.fieldShare).toBeCloseTo(20 / 60, 9);
    expect(window(quality, 30)).toBe(true);
    expect(quality.fieldShare).toBeCloseTo(20 / 60, 9);
  });

  it('starts a software rasteriser low and only thins it further', () => {
    const quality = new AdaptiveQuality();
    quality.startLow();
    expect(quality.pixelRatioCap).toBe(0.75);
    expect(window(quality, 100)).toBe(true);
    expect(quality.pixelRatioCap).toBe(0.75);
    expect(quality.fieldShare).toBeCloseTo(0.1, 9);
  });

  it.each([
    [2, false, 1.5],
    [2, true, 1.25],
    [1, false, 1],
  ])('device ratio %s (compact %s) starts at %s', (device, compact, ratio) => {
    expect(basePixelRatio(device, compact)).toBe(ratio);
  });
});
