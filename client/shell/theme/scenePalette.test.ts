import { describe, expect, it } from 'vitest';
import { hslToRgb, scenePalette } from './scenePalette';
import { accentById } from './themes';

function expectRgb(actual: readonly number[], expected: readonly number[]) {
  actual.forEach((channel, i) => expect(channel).toBeCloseTo(expected[i]!, 4));
}

describe('hslToRgb', () => {
  it.each([
    [0, 100, 50, [1, 0, 0]],
    [120, 100, 50, [0, 1, 0]],
    [240, 100, 50, [0, 0, 1]],
    [60, 100, 25, [0.5, 0.5, 0]],
    [300, 50, 75, [0.875, 0.625, 0.875]],
    [360, 100, 50, [1, 0, 0]],
    [205, 0, 40, [0.4, 0.4, 0.4]],
  ])('converts hsl(%d %d%% %d%%)', (h, s, l, rgb) => {
    expectRgb(hslToRgb(h, s, l), rgb);
  });
});

describe('scenePalette', () => {
  it('gives the ice accent its five colours, the glow dimmed to nine tenths', () => {
    const palette = scenePalette(accentById('gelo'));
    expectRgb(palette.accent, [0.278, 0.8708, 0.962]);
    expectRgb(palette.glow, [0.014 * 0.9, 0.2324 * 0.9, 0.266 * 0.9]);
  });

  it('caps the saturation of silver, bright and deep', () => {
    const amber = scenePalette(accentById('ambar'));
    expectRgb(amber.silver, hslToRgb(40, 18, 80));
    expectRgb(amber.bright, hslToRgb(40, 40, 95));
    expectRgb(amber.deep, hslToRgb(40, 30, 2.2));
  });

  it('keeps a saturation already below the caps', () => {
    const silver = scenePalette(accentById('prata'));
    expectRgb(silver.deep, [0.01936, 0.02244, 0.02464]);
    expectRgb(silver.silver, hslToRgb(205, 12, 80));
  });
});
