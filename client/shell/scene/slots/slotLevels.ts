import { smoothstep } from '../motion/easing';
import type { SlotRole } from '../TesseractScene';

export const SlotTiming = {
  /** Rate at which a slot's alpha follows its wanted value. */
  alphaRate: 5.5,
  /** Below this shown opacity the slot is hidden. */
  hiddenBelow: 0.03,
  /** Opacity changes smaller than this are not written. */
  opacityStep: 0.006,
  /** Above this the opacity style is cleared. */
  opaqueAbove: 0.995,
} as const;

export interface SlotView {
  id: string;
  role: SlotRole;
  arm?: string;
  index?: number;
}

export interface SceneView {
  /** The current target's slot id, arm and index (null before any target). */
  target: { slot: string; kind: 'home' | 'shelf' | 'room'; arm?: string; index: number } | null;
  focusFormed: boolean;
  /** Progress of a running intro, or null when none runs. */
  intro: { t: number; dive: boolean } | null;
  flying: boolean;
}

/** Shelves further along the same corridor show faintly behind the current one. */
const SHELVES_BEHIND = [1, 0.4, 0.18];

/** How visible a slot wants to be. */
export function wantedSlotAlpha(slot: SlotView, view: SceneView): number {
  const { target, intro } = view;
  if (!target) return 0;
  const introHides = intro !== null && intro.t < (intro.dive ? 0.8 : 0.55);
  if (slot.id === target.slot) return view.focusFormed || introHides ? 0 : 1;
  if (slot.role === 'label') return target.kind === 'home' && intro === null ? 1 : 0;
  if (slot.role === 'shelf' && target.kind === 'shelf' && slot.arm === target.arm && slot.index !== undefined) {
    const along = slot.index - target.index;
    return along > 0 ? (SHELVES_BEHIND[along] ?? 0) : 0;
  }
  return 0;
}

/** Opacity once a slot's alpha meets its distance along the view: slots right at the camera vanish. */
export function shownOpacity(alpha: number, depth: number): number {
  return alpha * smoothstep(1.6, 5.8, depth);
}

/** Depth-of-field blur in px: sharp at the stand-off distance, stronger for slots out of focus. */
export function slotBlurPx(depth: number, sharp: boolean): number {
  const k = sharp ? 6 : 9;
  const extra = sharp ? 0 : 0.75;
  const q = Math.round((Math.abs(depth - 12) / Math.max(depth, 1)) * k * 4) / 4 + extra;
  return q < 0.3 ? 0 : Math.min(q, 10);
}

/**
 * The uniform scale of a CSS 3D panel that makes one CSS pixel one screen pixel at the stand-off:
 * the stand-off over the focal length in px.
 */
export function panelScale(projectionYY: number, viewportHeight: number, standOff: number): number {
  return standOff / ((projectionYY * viewportHeight) / 2);
}
