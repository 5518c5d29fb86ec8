import { describe, expect, it } from 'vitest';
import { spreadOrder } from './spreadOrder';

describe('spread order', () => {
  it.each([0, 1, 2, 10, 3300, 4096])('visits each of %s instances once', (count) => {
    const order = spreadOrder(count);
    expect(new Set(order).size).toBe(count);
    expect(order.every((i) => i >= 0 && i < count)).toBe(true);
  });

  it('spreads any leading tenth over every tenth of the range', () => {
    const count = 40_000;
    const head = spreadOrder(count).slice(0, count / 10);
    const perTenth = Array.from({ length: 10 }, (_, t) => head.filter((i) => Math.floor(i / (count / 10)) === t).length);
    expect(Math.min(...perTenth)).toBeGreaterThan(0.8 * (count / 100));
  });
});
