const FOCUS_AFTER_ARRIVAL_MS = 80;

/** Text fields where a user may be typing while the hub moves: arrival leaves their focus alone. */
const KEEPS_FOCUS = '.qv-hud input, .qv-hud textarea, .qv-hud select, .drawer input, .drawer textarea, .drawer select';

/** Moves focus to the current cell's focus marker, without scrolling. */
export function focusCell(focusLayer: HTMLElement | null): void {
  focusLayer?.querySelector<HTMLElement>('[data-focus]')?.focus({ preventScroll: true });
}

/** Focus goes to the cell shortly after arrival, unless the user is typing in the HUD or the drawer. */
export function focusCellAfterArrival(focusLayer: HTMLElement): () => void {
  const timer = window.setTimeout(() => {
    if (document.activeElement?.matches(KEEPS_FOCUS)) return;
    focusCell(focusLayer);
  }, FOCUS_AFTER_ARRIVAL_MS);
  return () => window.clearTimeout(timer);
}
