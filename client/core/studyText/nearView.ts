/**
 * Formulas out of view wait to be typeset: those in view are typeset before the first paint, one
 * that comes within `AHEAD_PX` of the view as soon as it does, and the others in batches after the
 * first frames, so that a long lesson opens quickly and is complete before it is scrolled far.
 */
const AHEAD_PX = 600;
/** Waiting formulas typeset per frame; each batch lays the text out again, so batches are large. */
const PER_FRAME = 12;

const waiting = new Map<Element, () => void>();
let observer: IntersectionObserver | null = null;
let frame = 0;

function release(element: Element): void {
  const near = waiting.get(element);
  if (!near) return;
  waiting.delete(element);
  observer?.unobserve(element);
  near();
}

function releaseSome(): void {
  frame = 0;
  for (const element of [...waiting.keys()].slice(0, PER_FRAME)) release(element);
  if (waiting.size > 0) frame = requestAnimationFrame(releaseSome);
}

/** Whether `element` is in the view. An element not laid out counts as in view. */
export function isInView(element: Element): boolean {
  const box = element.getBoundingClientRect();
  return box.bottom >= 0 && box.top <= window.innerHeight;
}

/** Calls `near` once, when `element` nears the view or its turn comes; answers how to stop waiting. */
export function whenNearView(element: Element, near: () => void): () => void {
  waiting.set(element, near);
  if (typeof IntersectionObserver !== 'undefined') {
    observer ??= new IntersectionObserver(
      (entries) => {
        for (const entry of entries) if (entry.isIntersecting) release(entry.target);
      },
      { rootMargin: `${AHEAD_PX}px 0px` },
    );
    observer.observe(element);
  }
  if (frame === 0) frame = requestAnimationFrame(releaseSome);
  return () => {
    waiting.delete(element);
    observer?.unobserve(element);
  };
}
