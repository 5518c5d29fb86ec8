import type { CorridorId } from '../../hub/corridors';
import { CORRIDOR_IDS } from '../../hub/corridors';
import type { HubTarget } from '../../hub/hubTarget';
import { ancestorCanScroll } from '../../input/scrollable';

/** What a key press asks of the stage. */
export type KeyAction =
  | { kind: 'focusCommand' }
  | { kind: 'leaveField' }
  | { kind: 'closeDrawer' }
  | { kind: 'backUnlessClaimed' }
  | { kind: 'home' }
  | { kind: 'corridor'; arm: CorridorId }
  | { kind: 'step'; delta: 1 | -1 };

export interface KeyContext {
  target: HubTarget;
  drawerOpen: boolean;
  /** The focus-marked element of the current cell. */
  focusMarker: Element | null;
  /** Whether the digits jump through the hub; the user can turn them off. */
  digitKeys: boolean;
}

const ARROWS_AT_HOME: Readonly<Record<string, CorridorId>> = {
  ArrowLeft: 'estudo',
  ArrowRight: 'trabalho',
  ArrowUp: 'objetivos',
  ArrowDown: 'acervo',
};

const NON_TEXT_INPUTS = new Set(['button', 'checkbox', 'radio', 'submit', 'reset', 'range', 'color', 'file', 'image']);

/** The text field the key went to, if any. */
function textFieldOf(target: EventTarget | null): HTMLElement | null {
  if (!(target instanceof HTMLElement)) return null;
  if (target instanceof HTMLInputElement) return NON_TEXT_INPUTS.has(target.type) ? null : target;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return target;
  return target.isContentEditable ? target : null;
}

function fieldHoldsValue(field: HTMLElement): boolean {
  if (field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement || field instanceof HTMLSelectElement) {
    return field.value !== '';
  }
  return (field.textContent ?? '') !== '';
}

const modalDialogOpen = () => document.querySelector('[role="dialog"][aria-modal="true"]') !== null;

function stepKey(event: KeyboardEvent, context: KeyContext): 1 | -1 | null {
  if (event.key === 'PageDown') return 1;
  if (event.key === 'PageUp') return -1;
  const onPage = event.target === document.body || (context.focusMarker !== null && event.target === context.focusMarker);
  if (!onPage) return null;
  if (event.key === 'ArrowDown') return 1;
  if (event.key === 'ArrowUp') return -1;
  return null;
}

/**
 * What the stage does with a key press, or null to leave it alone. Dialogs keep every key, and so
 * does any control that already handled it (a menu's Escape, a radio group's arrows); text
 * fields keep every key but Escape and the command shortcut; digits jump unless turned off, arrows leave the Núcleo,
 * and PageUp/PageDown (and the arrows on the page itself) walk the shelves unless something under
 * the key can still scroll that way.
 */
export function stageKeyAction(event: KeyboardEvent, context: KeyContext): KeyAction | null {
  if (event.defaultPrevented || modalDialogOpen()) return null;
  if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'k') return { kind: 'focusCommand' };
  const field = textFieldOf(event.target);
  if (event.key === 'Escape') {
    if (field) return fieldHoldsValue(field) ? null : { kind: 'leaveField' };
    return context.drawerOpen ? { kind: 'closeDrawer' } : { kind: 'backUnlessClaimed' };
  }
  if (field || event.altKey || event.metaKey || event.ctrlKey || event.shiftKey) return null;
  const digit = context.digitKeys && /^[0-6]$/.test(event.key) ? Number(event.key) : -1;
  if (digit === 0) return { kind: 'home' };
  if (digit > 0) return { kind: 'corridor', arm: CORRIDOR_IDS[digit - 1] as CorridorId };
  const { target } = context;
  if (target.kind === 'home') {
    const arm = ARROWS_AT_HOME[event.key];
    return arm ? { kind: 'corridor', arm } : null;
  }
  if (target.kind === 'room') return null;
  const delta = stepKey(event, context);
  if (delta === null || ancestorCanScroll(event.target instanceof Element ? event.target : null, delta)) return null;
  return { kind: 'step', delta };
}

/** Actions whose key's default is prevented at once; leaving a field, closing and going back keep it. */
export function preventsDefault(action: KeyAction): boolean {
  return action.kind !== 'leaveField' && action.kind !== 'closeDrawer' && action.kind !== 'backUnlessClaimed';
}
