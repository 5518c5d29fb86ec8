import { describe, expect, it } from 'vitest';
import { ghostLineWidths, mouthLine } from './slotTexts';

const shelves = (count: number) => Array.from({ length: count }, (_, i) => ({ key: `k${i}`, title: `T${i}`, hint: '' }));

describe('slot texts', () => {
  it.each([
    [0, 'Fechado nesta conta'],
    [2, 'T0 · T1'],
    [3, 'T0 · T1 · T2'],
    [6, 'T0 · T1 · T2 · +3'],
  ])('a corridor of %i shelves reads %j at its mouth', (count, line) => {
    expect(mouthLine(shelves(count))).toBe(line);
  });

  it('gives ghosts three to seven placeholder lines of varied width', () => {
    expect(ghostLineWidths()).toEqual([88, 51, 59, 67, 75]);
    expect(ghostLineWidths(1)).toHaveLength(3);
    expect(ghostLineWidths(12)).toEqual([88, 51, 59, 67, 75, 83, 46]);
  });
});
