import type { BoardCard } from '../../core/api/areas/board';
import { COLUMN_ATTRIBUTE, DragOptions } from './dragOptions';

export interface DragView {
  card: BoardCard;
  /** The column under the pointer, or null. */
  target: string | null;
}

export interface CardDragHooks {
  /** Called when a drag starts, when its target changes and (with null) when it ends. */
  onView(view: DragView | null): void;
  /** Places the ghost; called on every pointer move of a started drag. */
  onPointer(x: number, y: number): void;
  onDrop(card: BoardCard, target: string): void;
}

/** A column's name and the part of it that is on screen. */
export interface ColumnBox {
  name: string;
  left: number;
  top: number;
  right: number;
  bottom: number;
}

function scrollAreaAt(element: Element | null): Element | null {
  for (let node = element; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && node.scrollHeight > node.clientHeight) return node;
  }
  return null;
}

/** The columns' boxes, cut to what `area` shows of them. */
function columnBoxes(area: Element | null): ColumnBox[] {
  const view = area?.getBoundingClientRect() ?? { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
  return Array.from(document.querySelectorAll(`[${COLUMN_ATTRIBUTE}]`), (element) => {
    const box = element.getBoundingClientRect();
    return {
      name: element.getAttribute(COLUMN_ATTRIBUTE) ?? '',
      left: Math.max(box.left, view.left),
      top: Math.max(box.top, view.top),
      right: Math.min(box.right, view.right),
      bottom: Math.min(box.bottom, view.bottom),
    };
  });
}

export function columnAt(columns: readonly ColumnBox[], x: number, y: number): string | null {
  return columns.find((box) => x >= box.left && x < box.right && y >= box.top && y < box.bottom)?.name ?? null;
}

/**
 * One pointer drag of a card at a time. A press arms it; it starts once the pointer has moved far
 * enough, then follows the pointer, scrolls the card's scroll area near its edges, and on release
 * asks to move the card to the column under the pointer. Cancel, Escape and losing the window end
 * it without a move. A hit test costs a full pass over a large board inside the 3D stage, so the
 * column under the pointer is found from the columns' boxes, read again only after a scroll or a
 * resize.
 */
export class CardDrag {
  private card: BoardCard | null = null;
  private pointerId = -1;
  private startX = 0;
  private startY = 0;
  private x = 0;
  private y = 0;
  private started = false;
  private target: string | null = null;
  private area: Element | null = null;
  private columns: ColumnBox[] | null = null;
  private frame = 0;
  private suppressUntil = 0;
  private readonly stops: (() => void)[] = [];

  constructor(private readonly hooks: CardDragHooks) {}

  /** Whether a click now is the tail of a drag that just ended. */
  clickSuppressed(now = performance.now()): boolean {
    return now < this.suppressUntil;
  }

  arm(card: BoardCard, event: PointerEvent, captureOn: Element): void {
    if (this.card) return;
    this.card = card;
    this.pointerId = event.pointerId;
    this.startX = this.x = event.clientX;
    this.startY = this.y = event.clientY;
    this.started = false;
    this.area = scrollAreaAt(captureOn);
    this.columns = null;
    try {
      captureOn.setPointerCapture(event.pointerId);
    } catch {
      // A pointer that is already gone cannot be captured; window listeners still see it.
    }
    this.listen(window, 'pointermove', (e) => this.move(e as PointerEvent));
    this.listen(window, 'pointerup', (e) => this.release(e as PointerEvent));
    this.listen(window, 'pointercancel', (e) => {
      if ((e as PointerEvent).pointerId === this.pointerId) this.end(false);
    });
    this.listen(window, 'keydown', (e) => {
      if ((e as KeyboardEvent).key !== 'Escape') return;
      // The Escape belongs to the drag, not to the stage's way back.
      e.preventDefault();
      this.end(false);
    });
    this.listen(window, 'blur', () => this.end(false));
    const forgetColumns = () => {
      this.columns = null;
    };
    this.listen(window, 'scroll', forgetColumns, true);
    this.listen(window, 'resize', forgetColumns);
  }

  /** Ends any drag without a move and releases everything it holds. */
  dispose(): void {
    this.end(false);
  }

  private listen(target: EventTarget, name: string, handler: (event: Event) => void, capture = false): void {
    target.addEventListener(name, handler, capture);
    this.stops.push(() => target.removeEventListener(name, handler, capture));
  }

  private move(event: PointerEvent): void {
    if (!this.card || event.pointerId !== this.pointerId) return;
    this.x = event.clientX;
    this.y = event.clientY;
    if (!this.started && Math.hypot(this.x - this.startX, this.y - this.startY) < DragOptions.startDistancePx) return;
    event.preventDefault();
    const starting = !this.started;
    if (starting) {
      this.started = true;
      this.frame = requestAnimationFrame(this.scrollStep);
    }
    this.hooks.onPointer(this.x + DragOptions.ghostOffsetPx, this.y + DragOptions.ghostOffsetPx);
    this.retarget(starting);
  }

  /** Finds the column under the pointer; tells the view when it changed, or always when `starting`. */
  private retarget(starting = false): void {
    if (!this.card) return;
    this.columns ??= columnBoxes(this.area);
    const target = columnAt(this.columns, this.x, this.y);
    if (target === this.target && !starting) return;
    this.target = target;
    this.hooks.onView({ card: this.card, target });
  }

  private readonly scrollStep = () => {
    if (!this.card || !this.started) return;
    const { area } = this;
    const top = area ? area.getBoundingClientRect().top : 0;
    const bottom = area ? area.getBoundingClientRect().bottom : window.innerHeight;
    const step =
      this.y - top < DragOptions.autoScrollEdgePx
        ? -DragOptions.autoScrollStepPx
        : bottom - this.y < DragOptions.autoScrollEdgePx
          ? DragOptions.autoScrollStepPx
          : 0;
    if (step !== 0) {
      if (area) area.scrollBy(0, step);
      else window.scrollBy(0, step);
      this.retarget();
    }
    this.frame = requestAnimationFrame(this.scrollStep);
  };

  private release(event: PointerEvent): void {
    if (event.pointerId !== this.pointerId) return;
    this.end(true);
  }

  private end(drop: boolean): void {
    const card = this.card;
    if (!card) return;
    const { started, target } = this;
    this.card = null;
    this.started = false;
    this.target = null;
    this.area = null;
    this.columns = null;
    cancelAnimationFrame(this.frame);
    for (const stop of this.stops.splice(0)) stop();
    if (!started) return;
    this.suppressUntil = performance.now() + DragOptions.clickSuppressionMs;
    this.hooks.onView(null);
    if (drop && target !== null && target !== card.list) this.hooks.onDrop(card, target);
  }
}
