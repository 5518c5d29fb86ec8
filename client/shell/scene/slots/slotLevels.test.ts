import { describe, expect, it } from 'vitest';
import { panelScale, shownOpacity, slotBlurPx, wantedSlotAlpha } from './slotLevels';
import type { SceneView, SlotView } from './slotLevels';

const atShelf = (index: number, overrides: Partial<SceneView> = {}): SceneView => ({
  target: { slot: `shelf/s${index}`, kind: 'shelf', arm: 'trabalho', index },
  focusFormed: false,
  intro: null,
  flying: false,
  ...overrides,
});
const home: SceneView = { target: { slot: 'home', kind: 'home', index: -1 }, focusFormed: false, intro: null, flying: false };
const shelf = (index: number, arm = 'trabalho'): SlotView => ({ id: `shelf/s${index}`, role: 'shelf', arm, index });
const label: SlotView = { id: 'mouth/estudo', role: 'label', arm: 'estudo' };

describe('slot alpha', () => {
  it.each([
    ['the current shelf', shelf(1), atShelf(1), 1],
    ['the current shelf once the cell formed over it', shelf(1), atShelf(1, { focusFormed: true }), 0],
    ['the current shelf early in an intro', shelf(1), atShelf(1, { intro: { t: 0.5, dive: false } }), 0],
    ['the current shelf late in an intro', shelf(1), atShelf(1, { intro: { t: 0.6, dive: false } }), 1],
    ['the current shelf at 0.6 of a dive', shelf(1), atShelf(1, { intro: { t: 0.6, dive: true } }), 0],
    ['the next shelf along', shelf(2), atShelf(1), 0.4],
    ['two shelves along', shelf(3), atShelf(1), 0.18],
    ['three shelves along', shelf(4), atShelf(1), 0],
    ['a shelf behind', shelf(0), atShelf(1), 0],
    ['a shelf of another corridor', shelf(2, 'estudo'), atShelf(1), 0],
    ['a label at home', label, home, 1],
    ['a label at home during an intro', label, { ...home, intro: { t: 0.9, dive: false } }, 0],
    ['a label at a shelf', label, atShelf(1), 0],
    ['anything before a target', shelf(1), { ...home, target: null }, 0],
  ])('%s wants %s', (_case, slot, view, alpha) => {
    expect(wantedSlotAlpha(slot, view)).toBe(alpha);
  });
});

describe('slot opacity and blur', () => {
  it('fades slots that come too close to the camera', () => {
    expect(shownOpacity(1, 1)).toBe(0);
    expect(shownOpacity(0.4, 12)).toBe(0.4);
    expect(shownOpacity(1, 3.7)).toBeCloseTo(0.5, 9);
  });

  it.each([
    ['the current slot at the stand-off', 12, true, 0],
    ['a slot in focus but not current', 12, false, 0.75],
    ['the current slot a little off focus', 13, true, 0.5],
    ['the next shelf along, 10 units further', 22, false, 4.75],
    ['a far slot', 500, false, 9.5],
    ['a slot right at the camera', 0.2, true, 10],
  ])('%s has blur %s px', (_case, depth, sharp, blur) => {
    expect(slotBlurPx(depth, sharp)).toBe(blur);
  });

  it('scales panels so one CSS px is one screen px at the stand-off', () => {
    const projectionYY = 1 / Math.tan((58 * Math.PI) / 360);
    const scale = panelScale(projectionYY, 860, 12);
    const focal = (projectionYY * 860) / 2;
    expect((100 * scale * focal) / 12).toBeCloseTo(100, 9);
  });
});
