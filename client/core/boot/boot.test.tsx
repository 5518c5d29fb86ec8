import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';

let host: FakeHost;
let container: HTMLElement;
let releaseListeners: () => void;

/** Boot installs window-long listeners; each test takes down the ones its boot added. */
function trackListeners(): () => void {
  const added: [EventTarget, Parameters<EventTarget['addEventListener']>][] = [];
  for (const target of [window, document] as EventTarget[]) {
    const original = target.addEventListener.bind(target);
    vi.spyOn(target, 'addEventListener').mockImplementation((...args) => {
      added.push([target, args]);
      original(...args);
    });
  }
  return () => {
    for (const [target, [type, listener, options]] of added) target.removeEventListener(type, listener, options);
  };
}

async function bootWith(parts: Partial<import('./boot').BootParts>) {
  const { boot } = await import('./boot');
  await act(async () => {
    await boot(container, {
      App: () => <p>app</p>,
      loadFocusWidget: async () => () => <p>widget</p>,
      ...parts,
    });
  });
}

beforeEach(() => {
  vi.resetModules();
  releaseListeners = trackListeners();
  host = installFakeHost();
  container = document.createElement('div');
  document.body.append(container);
});

afterEach(() => {
  releaseListeners();
  host.uninstall();
  Reflect.deleteProperty(window, '__TEVRA_WINDOW__');
  container.remove();
});

describe('boot', () => {
  it('renders the app inside the session once the vault has answered', async () => {
    await bootWith({});
    expect(await screen.findByText('app')).toBeTruthy();
    // The restore screen's version footer checks for an update on its own.
    expect(new Set(host.calls.map((c) => c.command))).toEqual(new Set(['read_session', 'update_check']));
  });

  it('shows failures of host calls above the app, the newest replacing the shown one, until closed', async () => {
    await bootWith({});
    await screen.findByText('app');
    const report = (message: string) =>
      act(() => window.dispatchEvent(new CustomEvent('native:error', { detail: message })));
    report('Could not open the URL');
    report('Denied');
    const banner = screen.getByRole('alert');
    expect(banner.textContent).toBe('DeniedFechar');
    expect(banner.compareDocumentPosition(screen.getByText('app')) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Fechar' })));
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('sets up the bridge before the app renders: a regained focus is announced as a resume', async () => {
    await bootWith({});
    const seen: string[] = [];
    const record = (event: Event) => seen.push(event.type);
    window.addEventListener('native:resume', record);
    window.addEventListener('focus', record);
    window.dispatchEvent(new FocusEvent('focus'));
    window.removeEventListener('native:resume', record);
    window.removeEventListener('focus', record);
    expect(seen).toEqual(['native:resume', 'focus']);
  });

  it('renders only the widget in the focus widget window, without touching the session', async () => {
    Object.defineProperty(window, '__TEVRA_WINDOW__', { value: 'focus', configurable: true });
    await bootWith({});
    expect(await screen.findByText('widget')).toBeTruthy();
    expect(screen.queryByText('app')).toBeNull();
    expect(host.calls).toEqual([]);
  });

  it('shows why the app could not start when a step fails', async () => {
    Object.defineProperty(window, '__TEVRA_WINDOW__', { value: 'focus', configurable: true });
    await bootWith({ loadFocusWidget: () => Promise.reject(new Error('widget missing')) });
    expect(screen.getByRole('alert').textContent).toBe('Não foi possível iniciar o app: widget missing');
  });

  it('shows the same failure when the app breaks while rendering', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    function Broken(): never {
      throw new Error('render broke');
    }
    await bootWith({ App: Broken });
    expect((await screen.findByRole('alert')).textContent).toBe('Não foi possível iniciar o app: render broke');
  });
});
