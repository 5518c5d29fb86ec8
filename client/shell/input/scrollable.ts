/** Extra room an element must have before it counts as scrollable, in px. */
const SCROLL_SLACK_PX = 2;

/**
 * Whether `start` or one of its ancestors can still scroll vertically in the direction of `delta`
 * (+1 down, −1 up); the hub then leaves the gesture to it.
 */
export function ancestorCanScroll(start: Element | null, delta: number): boolean {
  for (let element = start; element; element = element.parentElement) {
    if (element.scrollHeight - element.clientHeight <= SCROLL_SLACK_PX) continue;
    const overflow = getComputedStyle(element).overflowY;
    if (overflow !== 'auto' && overflow !== 'scroll') continue;
    if (delta > 0 ? element.scrollTop + element.clientHeight < element.scrollHeight - 1 : element.scrollTop > 0) {
      return true;
    }
  }
  return false;
}
