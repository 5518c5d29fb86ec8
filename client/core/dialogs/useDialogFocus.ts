import { useEffect, useRef } from 'react';
import type { KeyboardEvent, RefObject } from 'react';

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export interface DialogFocusOptions {
  /** The control that takes the focus on opening; the panel itself when absent. */
  initial?: RefObject<HTMLElement | null>;
  /**
   * Where the focus goes on closing, asked at that moment (the opener may have been drawn again
   * meanwhile); whatever held the focus at opening when absent or when it answers null.
   */
  returnTo?: () => HTMLElement | null;
}

/** True when no control holds the focus, as after the focused one left the page. */
function focusLost(): boolean {
  return document.activeElement === null || document.activeElement === document.body;
}

/**
 * Keeps the keyboard inside a modal panel: the panel (or its `initial` control) takes the focus when
 * it opens, the panel takes it back whenever what held it goes away (a list replaced by the next
 * step), Tab and Shift+Tab go round its controls, and on closing the focus returns to its opener.
 * A dialog opened over the panel keeps the focus it took.
 */
export function useDialogFocus(
  panel: RefObject<HTMLElement | null>,
  { initial, returnTo }: DialogFocusOptions = {},
): (event: KeyboardEvent) => void {
  const opener = useRef<Element | null>(null);
  const back = useRef(returnTo);
  back.current = returnTo;

  useEffect(() => {
    opener.current = document.activeElement;
    (initial?.current ?? panel.current)?.focus();
    return () => {
      const target = back.current?.() ?? opener.current;
      if (target instanceof HTMLElement && target.isConnected) target.focus();
    };
    // Runs once per opening: the panel and its first control are fixed by then.
  }, []);

  useEffect(() => {
    const element = panel.current;
    if (element && focusLost()) element.focus();
  });

  return (event) => {
    const element = panel.current;
    if (event.key !== 'Tab' || !element) return;
    const controls = [...element.querySelectorAll<HTMLElement>(FOCUSABLE)];
    if (controls.length === 0) {
      event.preventDefault();
      return;
    }
    const first = controls[0]!;
    const last = controls[controls.length - 1]!;
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === element)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      first.focus();
    }
  };
}
