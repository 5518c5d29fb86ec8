import { act, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';

let host: FakeHost;
let container: HTMLElement;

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
  host = installFakeHost();
  container = document.createElement('div');
  document.body.append(container);
});

afterEach(() => {
  host.uninstall();
  Reflect.deleteProperty(window, '__TEVRA_WINDOW__');
  container.remove();
});

describe('boot', () => {
  it('renders the app inside the session once the vault has answered', async () => {
    await bootWith({});
    expect(await screen.findByText('app')).toBeTruthy();
    expect(new Set(host.calls.map((c) => c.command))).toEqual(new Set(['read_session']));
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
