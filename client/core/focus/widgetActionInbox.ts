import { onFocusWidgetAction } from '../bridge/focusWidget';

export type WidgetActionHandler = (action: string) => void;

/** Actions from the widget, held while nobody handles them and handed on in arrival order. */
export interface WidgetActionInbox {
  /** Hands over the held actions, then each new one, until the returned stop is called. */
  subscribe(handler: WidgetActionHandler): () => void;
}

/** An inbox fed by `listen`, which it starts listening to at once. */
export function createWidgetActionInbox(listen: (deliver: WidgetActionHandler) => unknown): WidgetActionInbox {
  const held: string[] = [];
  let current: WidgetActionHandler | null = null;
  listen((action) => {
    if (current) current(action);
    else held.push(action);
  });
  return {
    subscribe(handler) {
      current = handler;
      for (const action of held.splice(0)) handler(action);
      return () => {
        if (current === handler) current = null;
      };
    },
  };
}

/**
 * The main window's inbox, listening from the moment this module is loaded: a main window that the
 * host rebuilt for the widget receives the action as soon as its page has loaded, before the
 * controller exists.
 */
export const widgetActionInbox = createWidgetActionInbox(onFocusWidgetAction);
