import { describe, expect, it } from 'vitest';
import { RESTING_AFTER_MS, frameDemand } from './frameDemand';
import type { FrameDemand, FrameState } from './frameDemand';

const atRest: FrameState = { visible: true, moving: true, changed: false, animating: false, sinceActivityMs: 60_000 };

describe('when the scene draws again', () => {
  const cases: [string, Partial<FrameState>, FrameDemand][] = [
    ['a hidden or minimised page, even mid-flight', { visible: false, changed: true, animating: true }, 'none'],
    ['motion off with nothing changed', { moving: false }, 'none'],
    ['motion off, just after an input that changed nothing', { moving: false, sinceActivityMs: 0 }, 'none'],
    ['motion off after a change', { moving: false, changed: true }, 'next'],
    ['motion off while a look springs back or an effect plays', { moving: false, animating: true }, 'next'],
    ['a flight long after the last input', { animating: true }, 'next'],
    ['the drift just after an input', { sinceActivityMs: 0 }, 'next'],
    ['the drift just before it comes to rest', { sinceActivityMs: RESTING_AFTER_MS - 1 }, 'next'],
    ['the drift once nothing has happened for a while', { sinceActivityMs: RESTING_AFTER_MS }, 'slow'],
    ['a change at rest', { changed: true }, 'next'],
  ];
  it.each(cases)('%s', (_name, state, expected) => {
    expect(frameDemand({ ...atRest, ...state })).toBe(expected);
  });
});
