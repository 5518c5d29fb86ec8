import { ancestorCanScroll } from '../input/scrollable';
import { SceneInput } from './sceneTiming';

/** Gestures that belong to a canvas or a dialog never move the camera. */
const OWNS_GESTURES = 'canvas, [role="dialog"], dialog';

function ownedElsewhere(target: EventTarget | null, delta: number): boolean {
  const element = target instanceof Element ? target : null;
  return element?.closest(OWNS_GESTURES) != null || ancestorCanScroll(element, delta);
}

/**
 * Turns wheel travel and one-finger vertical swipes on `host` into steps, unless something under
 * the pointer can still scroll that way; answers the function that removes the listeners.
 */
export function listenForSteps(
  host: HTMLElement,
  wheelStepPx: number,
  step: (delta: 1 | -1) => void,
  busy: () => boolean,
): () => void {
  let sum = 0;
  let lastWheel = 0;
  let lastStep = Number.NEGATIVE_INFINITY;
  let swipe: { x: number; y: number; at: number; target: EventTarget | null } | null = null;

  const onWheel = (event: WheelEvent) => {
    if (event.ctrlKey || Math.abs(event.deltaX) > Math.abs(event.deltaY)) return;
    const delta = event.deltaY > 0 ? 1 : -1;
    if (ownedElsewhere(event.target, delta)) return;
    event.preventDefault();
    const now = performance.now();
    if (now - lastWheel > SceneInput.wheelPauseMs) sum = 0;
    lastWheel = now;
    sum += event.deltaMode === WheelEvent.DOM_DELTA_LINE ? event.deltaY * SceneInput.wheelLinePx : event.deltaY;
    if (Math.abs(sum) > wheelStepPx && now - lastStep >= SceneInput.wheelStepGapMs && !busy()) {
      lastStep = now;
      step(sum > 0 ? 1 : -1);
      sum = 0;
    }
  };
  const onTouchStart = (event: TouchEvent) => {
    const touch = event.touches.length === 1 ? event.touches[0] : undefined;
    swipe = touch ? { x: touch.clientX, y: touch.clientY, at: performance.now(), target: event.target } : null;
  };
  const onTouchEnd = (event: TouchEvent) => {
    const touch = event.changedTouches[0];
    const start = swipe;
    swipe = null;
    if (!start || !touch) return;
    const up = start.y - touch.clientY;
    const across = Math.abs(touch.clientX - start.x);
    const delta = up > 0 ? 1 : -1;
    if (Math.abs(up) <= SceneInput.swipeMinPx || Math.abs(up) <= SceneInput.swipeDominance * across) return;
    if (performance.now() - start.at > SceneInput.swipeMaxMs || ownedElsewhere(start.target, delta) || busy()) return;
    step(delta);
  };

  host.addEventListener('wheel', onWheel, { passive: false });
  host.addEventListener('touchstart', onTouchStart, { passive: true });
  host.addEventListener('touchend', onTouchEnd);
  return () => {
    host.removeEventListener('wheel', onWheel);
    host.removeEventListener('touchstart', onTouchStart);
    host.removeEventListener('touchend', onTouchEnd);
  };
}
