import { clamp, easeToward } from '../motion/easing';

const LOOK_RATE = 3.2;
const DRAG_RAD_PER_PX = 0.0032;
const DRAG_YAW_MAX = 0.7;
const DRAG_PITCH_MAX = 0.45;
const DRAG_DECAY_RATE = 2.6;
/** Over a panel the look offset calms to this share. */
const OVER_PANEL_CALM = 0.7;
/** A press on any of these is meant for the page, not for looking around. */
const NOT_FOR_LOOKING = '.slot, [data-panel], [role="dialog"], dialog, a, button, input, textarea, select, label, [contenteditable]';
const OVER_PANEL = '.slot, [data-panel]';
/** A shelf's or room's page covers the scene: moving over it is the page's business and draws no frame. */
const OVER_PAGE = '.cell:not(.is-core)';

/**
 * The pointer's part in the camera: a look offset that follows the mouse over the host (calmer
 * over panels), and a drag rotation that springs back once released.
 */
export class LookControl {
  /** Eased look offset, −1..1 each (y up). */
  x = 0;
  y = 0;
  /** Share of the drift and offset kept, lowered while the pointer rests on a panel. */
  calmOver = 0;
  yaw = 0;
  pitch = 0;
  private targetX = 0;
  private targetY = 0;
  private overPanel = false;
  private drag: { x: number; y: number } | null = null;
  private readonly stop: () => void;

  constructor(host: HTMLElement, changed: () => void) {
    const onMove = (event: PointerEvent) => {
      if (event.pointerType !== 'mouse') return;
      if (!this.drag && event.target instanceof Element && event.target.closest(OVER_PAGE)) return;
      const box = host.getBoundingClientRect();
      this.targetX = clamp(((event.clientX - box.left) / Math.max(box.width, 1)) * 2 - 1, -1, 1);
      this.targetY = clamp(1 - ((event.clientY - box.top) / Math.max(box.height, 1)) * 2, -1, 1);
      this.overPanel = event.target instanceof Element && event.target.closest(OVER_PANEL) !== null;
      if (this.drag) {
        this.yaw = clamp(this.yaw - (event.clientX - this.drag.x) * DRAG_RAD_PER_PX, -DRAG_YAW_MAX, DRAG_YAW_MAX);
        this.pitch = clamp(this.pitch - (event.clientY - this.drag.y) * DRAG_RAD_PER_PX, -DRAG_PITCH_MAX, DRAG_PITCH_MAX);
        this.drag = { x: event.clientX, y: event.clientY };
      }
      changed();
    };
    const onDown = (event: PointerEvent) => {
      if (event.pointerType !== 'mouse' || event.button !== 0) return;
      if (event.target instanceof Element && event.target.closest(NOT_FOR_LOOKING)) return;
      this.drag = { x: event.clientX, y: event.clientY };
      host.classList.add('is-looking');
      host.style.cursor = 'grabbing';
    };
    const onUp = () => {
      if (!this.drag) return;
      this.drag = null;
      host.classList.remove('is-looking');
      host.style.cursor = '';
      changed();
    };
    host.addEventListener('pointermove', onMove);
    host.addEventListener('pointerdown', onDown);
    window.addEventListener('pointerup', onUp);
    window.addEventListener('pointercancel', onUp);
    this.stop = () => {
      host.removeEventListener('pointermove', onMove);
      host.removeEventListener('pointerdown', onDown);
      window.removeEventListener('pointerup', onUp);
      window.removeEventListener('pointercancel', onUp);
      host.classList.remove('is-looking');
      host.style.cursor = '';
    };
  }

  get dragging(): boolean {
    return this.drag !== null;
  }

  update(dt: number, moving: boolean): void {
    this.calmOver = easeToward(this.calmOver, this.overPanel ? 1 : 0, dt, LOOK_RATE, moving);
    const keep = 1 - OVER_PANEL_CALM * this.calmOver;
    this.x = easeToward(this.x, this.targetX * keep, dt, LOOK_RATE, moving);
    this.y = easeToward(this.y, this.targetY * keep, dt, LOOK_RATE, moving);
    if (!this.drag) {
      this.yaw = easeToward(this.yaw, 0, dt, DRAG_DECAY_RATE, moving);
      this.pitch = easeToward(this.pitch, 0, dt, DRAG_DECAY_RATE, moving);
    }
  }

  /** Whether the look still moves (so a still scene keeps drawing until it settles). */
  get settling(): boolean {
    return Math.abs(this.yaw) + Math.abs(this.pitch) > 1e-4 && !this.drag;
  }

  dispose(): void {
    this.stop();
  }
}
