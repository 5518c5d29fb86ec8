import { describe, expect, it } from 'vitest';
import { steppedRate, storedRate } from './speechRate';

describe('speech rate', () => {
  it.each([
    [null, 1.15],
    ['', 1.15],
    ['rápido', 1.15],
    ['Infinity', 1.15],
    ['1.3', 1.3],
  ])('a stored %j starts at %s', (text, rate) => {
    expect(storedRate(text)).toBe(rate);
  });

  it.each([
    [1.15, 0.05, 1.2],
    [1.5, 0.05, 1.5],
    [0.8, -0.05, 0.8],
    [0.85, -0.05, 0.8],
    [1.45, 0.05, 1.5],
    [3, -0.05, 1.5],
  ])('%s stepped by %s gives %s', (rate, step, next) => {
    expect(steppedRate(rate, step)).toBe(next);
  });

  it('does not drift after many steps', () => {
    let rate = 1.15;
    for (let i = 0; i < 7; i += 1) rate = steppedRate(rate, 0.05);
    for (let i = 0; i < 3; i += 1) rate = steppedRate(rate, -0.05);
    expect(rate).toBe(1.35);
  });
});
