import type { BrowserContext, Page } from 'playwright-core';
import { readDeployment } from '../build/deployment.ts';

const MAX_SESSION_BYTES = 16_384;
const BINDING = '__tevraHostStandIn';

type Reply = { value: unknown } | { error: string };

/**
 * What the stand-in host saw and holds; it lives in the test process, so it outlives reloads.
 * Commands that only act on the desktop (focus alert and widget, links, notifications) are
 * answered as the host answers them and recorded in `calls`. The widget's own command is refused
 * from the main window, as the host refuses it; from a page playing the widget it carries the action
 * to the other pages, and of the rest only window dragging is allowed there.
 */
export interface HostStandIn {
  vault: string | null;
  /** What the notification service answers, asked or not. */
  notificationPermission: 'granted' | 'denied' | 'default';
  /** The version the updater offers; null when there is no update. */
  updateOffer: string | null;
  /** The host's error text for an installation, or null when it installs. */
  updateInstallError: string | null;
  readonly calls: { command: string; args: Record<string, unknown> }[];
}

const RUNNING_VERSION = readDeployment().version;

/** A page opened with this in its query plays the focus widget window; every other page is the main window. */
export const FOCUS_WINDOW_QUERY = 'tevra-window=focus';
const WIDGET_ACTIONS = ['open', 'seal', 'abort', 'hide'];
let updateHandles = 0;

function updateCheck(host: HostStandIn): Reply {
  if (host.updateOffer === null) return { value: null };
  const version = host.updateOffer;
  return { value: { rid: ++updateHandles, version, currentVersion: RUNNING_VERSION, date: null, body: null, raw: { version } } };
}

function answer(host: HostStandIn, command: string, args: Record<string, unknown>): Reply {
  switch (command) {
    case 'read_session':
      return { value: host.vault };
    case 'write_session': {
      const value = args.value;
      if (typeof value !== 'string') return { error: 'Invalid arguments for write_session' };
      if (Buffer.byteLength(value, 'utf8') > MAX_SESSION_BYTES) return { error: 'Session too large' };
      host.vault = value;
      return { value: null };
    }
    case 'delete_session':
      host.vault = null;
      return { value: null };
    case 'schedule_focus':
    case 'set_focus_widget':
    case 'open_url':
    case 'notify':
      return { value: null };
    case 'notification_permission':
      return { value: host.notificationPermission };
    case 'focus_widget_action':
      return { error: 'Denied' };
    case 'update_check':
      return updateCheck(host);
    case 'update_download_and_install':
      return host.updateInstallError === null ? { value: null } : { error: host.updateInstallError };
    case 'update_close':
      return { value: null };
    default:
      return { error: `Command ${command} not allowed` };
  }
}

/** The widget's action as the host carries it: "hide" closes the widget, the others go to the main windows. */
async function widgetAction(context: BrowserContext, widget: Page, action: unknown): Promise<Reply> {
  if (typeof action !== 'string' || !WIDGET_ACTIONS.includes(action)) return { error: 'Unknown action' };
  if (action === 'hide') {
    await widget.close();
    return { value: null };
  }
  for (const page of context.pages()) {
    if (page === widget) continue;
    await page.evaluate((detail) => window.dispatchEvent(new CustomEvent('focus-widget:action', { detail })), action);
  }
  return { value: null };
}

/**
 * Puts the desktop host's globals into every page of `context`, as the host's user script does:
 * the window label, the run-time config and a bridge whose session vault is held here.
 */
export async function installHostStandIn(context: BrowserContext, apiOrigin: string): Promise<HostStandIn> {
  const host: HostStandIn = {
    vault: null,
    notificationPermission: 'default',
    updateOffer: null,
    updateInstallError: null,
    calls: [],
  };
  await context.exposeBinding(BINDING, async (source, command: string, args: Record<string, unknown>) => {
    host.calls.push({ command, args });
    const fromWidget = source.page.url().includes(FOCUS_WINDOW_QUERY);
    if (command === 'focus_widget_action' && fromWidget) return widgetAction(context, source.page, args.action);
    if (fromWidget) return command === 'start_dragging' ? { value: null } : { error: 'Denied' };
    return answer(host, command, args);
  });
  await context.addInitScript(
    ({ binding, origin, focusQuery }) => {
      const call = (command: string, args: unknown) =>
        (window as unknown as Record<string, (c: string, a: unknown) => Promise<Reply>>)[binding]!(command, args);
      const define = (name: string, value: unknown) =>
        Object.defineProperty(window, name, { value: Object.freeze(value), writable: false, configurable: false });
      define('__TEVRA_WINDOW__', window.location.search.includes(focusQuery) ? 'focus' : 'main');
      define('__TEVRA_CONFIG__', { apiOrigin: origin });
      define('__TEVRA_IPC__', {
        async invoke(command: string, args: Record<string, unknown>) {
          const reply = await call(command, args ?? {});
          if ('error' in reply) throw new Error(reply.error);
          return reply.value;
        },
      });
    },
    { binding: BINDING, origin: apiOrigin, focusQuery: FOCUS_WINDOW_QUERY },
  );
  return host;
}
