import { FOCUS_WIDGET_ACTION_EVENT } from '../events';
import { isFocusWindow } from '../window/windowKind';
import { HostCommand } from './commands';
import { invoke } from './transport';

/** Opens or closes the always-on-top focus widget; the widget itself never asks for this. */
export async function setFocusWidget(active: boolean): Promise<void> {
  if (isFocusWindow) return;
  await invoke(HostCommand.setFocusWidget, { active });
}

/** Calls `handler` with each action the focus widget sends to this window; answers the way to stop. */
export function onFocusWidgetAction(handler: (action: string) => void): () => void {
  if (isFocusWindow) return () => undefined;
  const listener = (event: Event) => handler(String((event as CustomEvent<unknown>).detail));
  window.addEventListener(FOCUS_WIDGET_ACTION_EVENT, listener);
  return () => window.removeEventListener(FOCUS_WIDGET_ACTION_EVENT, listener);
}

/** Used by the widget's own view: the host hands the action to the main window. */
export async function sendFocusWidgetAction(action: string): Promise<void> {
  await invoke(HostCommand.focusWidgetAction, { action });
}
