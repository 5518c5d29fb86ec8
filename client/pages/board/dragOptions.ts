/** Pointer-drag tunables. */
export const DragOptions = {
  /** How far the pointer must travel before a press becomes a drag. */
  startDistancePx: 6,
  /** Clicks right after a drag are the drop's own click, not a new intent. */
  clickSuppressionMs: 350,
  ghostOffsetPx: 12,
  /** Closeness to a scroll area's edge that scrolls it while dragging. */
  autoScrollEdgePx: 48,
  autoScrollStepPx: 14,
} as const;

/** Elements inside a card whose press keeps their own meaning instead of starting a drag. */
export const INTERACTIVE_SELECTOR = 'button, input, textarea, a, select';
export const COLUMN_ATTRIBUTE = 'data-board-column';
export const CARD_ATTRIBUTE = 'data-board-card';
/** The class of the title button on a card's face. */
export const CARD_TITLE_CLASS = 'board-card-title';
