import { SUPPORT_WINDOW_PREFIX, isSupportWindowName } from './supportWindowName';

/** The host labels the focus widget's web view with this. */
const FOCUS_WINDOW_LABEL = 'focus';

export type WindowKind =
  | { kind: 'focus' }
  | { kind: 'support'; supportNonce: string }
  | { kind: 'main' };

export function detectWindowKind(win: { name: string; __TEVRA_WINDOW__?: string }): WindowKind {
  if (win.__TEVRA_WINDOW__ === FOCUS_WINDOW_LABEL) return { kind: 'focus' };
  if (isSupportWindowName(win.name)) {
    return { kind: 'support', supportNonce: win.name.slice(SUPPORT_WINDOW_PREFIX.length) };
  }
  return { kind: 'main' };
}

/** Decided once, when the client loads. */
export const currentWindow: WindowKind = detectWindowKind(window);

export const isSupportWindow = currentWindow.kind === 'support';

export const isFocusWindow = currentWindow.kind === 'focus';
