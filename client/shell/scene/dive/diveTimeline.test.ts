import { describe, expect, it } from 'vitest';
import { diveFrame } from './diveTimeline';

describe('dive timeline', () => {
  it('reads the panel with rain and a slowing orbit', () => {
    const frame = diveFrame(0.575);
    expect(frame.landed).toBe(false);
    expect(frame.read).toBeCloseTo(0.5, 9);
    expect(frame.orbitSpeed).toBeCloseTo(0.725, 9);
    expect(frame.pull).toBeCloseTo(0.025, 9);
    expect(frame.post).toMatchObject({ front: 0, zoom: 1, decode: -1, scramble: 0.16, vanishAtHub: true });
    expect(frame.post.rain).toBe(1);
  });

  it('plunges towards the hub: orbit stopped, zooming into a tunnel', () => {
    const frame = diveFrame(1.9 - 1e-9);
    expect(frame.orbitSpeed).toBe(0);
    expect(frame.pull).toBeCloseTo(0.88, 6);
    expect(frame.fovAddDeg).toBeCloseTo(20, 6);
    expect(frame.timeScale).toBeCloseTo(2.5, 6);
    expect(frame.post.zoom).toBeCloseTo(7, 5);
    expect(frame.post.tunnel).toBe(1);
    expect(frame.post.rain).toBeCloseTo(0, 6);
    expect(frame.post.opening).toBeCloseTo(-0.3, 6);
  });

  it('lands 40 units behind the target inside a closed tunnel before compiling', () => {
    const frame = diveFrame(2);
    expect(frame.landed).toBe(true);
    expect(frame.behind).toBe(40);
    expect(frame.post).toMatchObject({ rain: 0, tunnel: 1, opening: -0.3, decode: 0, front: 1, vanishAtHub: false });
  });

  it.each([
    [2.6, { opening: -0.2 + 2 * (1 - 0.5 ** 3), tunnel: 1, decode: (0.25 - 0.12) / 0.7 }, false],
    [3.0, { opening: 1.8, tunnel: 1 - 20 / 27, decode: (0.5 - 0.12) / 0.7 }, false],
    [3.4, { opening: 1.8, tunnel: 0, decode: (0.75 - 0.12) / 0.7 }, true],
    [3.8, { opening: 1.8, tunnel: 0, decode: 1, rain: 0, scramble: 0 }, true],
  ])('compiles at clock %s', (clock, post, forming) => {
    const frame = diveFrame(clock);
    for (const [name, value] of Object.entries(post)) {
      expect(frame.post[name as keyof typeof frame.post], name).toBeCloseTo(value as number, 6);
    }
    expect(frame.formPanel).toBe(forming);
  });

  it('finishes standing at the target pose', () => {
    expect(diveFrame(3.8).behind).toBe(0);
    expect(diveFrame(3.8).timeScale).toBe(1);
  });
});
