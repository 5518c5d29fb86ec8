import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';

let host: FakeHost;

/** Loads the module as a window labelled `label` by the host would. */
async function loadAs(label: 'main' | 'focus') {
  Object.defineProperty(window, '__TEVRA_WINDOW__', { value: label, configurable: true });
  return import('./focusWidget');
}

function sendAction(detail: unknown) {
  window.dispatchEvent(new CustomEvent('focus-widget:action', { detail }));
}

beforeEach(() => {
  vi.resetModules();
  host = installFakeHost();
});

afterEach(() => {
  host.uninstall();
  Reflect.deleteProperty(window, '__TEVRA_WINDOW__');
});

describe('the focus widget from the main window', () => {
  it('opens and closes the widget', async () => {
    const { setFocusWidget } = await loadAs('main');
    await setFocusWidget(true);
    await setFocusWidget(false);
    expect(host.calls).toEqual([
      { command: 'set_focus_widget', args: { active: true } },
      { command: 'set_focus_widget', args: { active: false } },
    ]);
  });

  it('hears the widget\'s actions as text until it stops listening', async () => {
    const { onFocusWidgetAction } = await loadAs('main');
    const actions: string[] = [];
    const stop = onFocusWidgetAction((action) => actions.push(action));
    sendAction('seal');
    sendAction(7);
    stop();
    sendAction('abort');
    expect(actions).toEqual(['seal', '7']);
  });
});

describe('the focus widget window itself', () => {
  it('neither opens a widget nor listens for actions, but sends its own', async () => {
    const { onFocusWidgetAction, sendFocusWidgetAction, setFocusWidget } = await loadAs('focus');
    const actions: string[] = [];
    onFocusWidgetAction((action) => actions.push(action))();
    sendAction('open');
    await setFocusWidget(true);
    await sendFocusWidgetAction('hide');
    expect(actions).toEqual([]);
    expect(host.calls).toEqual([{ command: 'focus_widget_action', args: { action: 'hide' } }]);
  });
});
