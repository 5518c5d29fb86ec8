import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Auth } from '../core/auth/AuthContext';
import { installFakeHost } from '../core/testing/fakeHost';
import type { FakeHost } from '../core/testing/fakeHost';
import { FakeStreamSource } from '../core/testing/fakeStreamSource';

const anaRecord = { token: 't-ana', user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' } };
const supportRecord = {
  ...anaRecord,
  support: { id: 's1', expires_at: new Date(Date.now() + 600_000).toISOString(), writable: true },
};

function auth(signedIn: boolean): Auth {
  return {
    token: signedIn ? 't-ana' : null,
    user: signedIn ? { user_id: 'u-ana', email: 'ana@example.com', name: '' } : null,
    isAuthenticated: signedIn,
    isNewSignup: false,
    login: vi.fn(),
    signup: vi.fn(),
    logout: vi.fn(),
    ackNewSignup: vi.fn(),
  };
}

/** Renders the root as a window named `windowName` would, with the given sign-in state. */
async function renderRoot(windowName: string, signedIn: boolean) {
  window.name = windowName;
  const { AuthContext } = await import('../core/auth/AuthContext');
  const { AppRoot } = await import('./AppRoot');
  render(
    <AuthContext.Provider value={auth(signedIn)}>
      <AppRoot />
    </AuthContext.Provider>,
  );
}

beforeEach(() => {
  vi.resetModules();
  sessionStorage.clear();
  localStorage.clear();
  window.location.hash = '';
  // The event stream asks for a ticket first; every other request gets an empty object.
  vi.stubGlobal(
    'fetch',
    vi.fn((url: string) =>
      Promise.resolve(new Response(url.endsWith('/events/stream/ticket') ? '{"ticket":"k-ana"}' : '{}')),
    ),
  );
});

afterEach(() => {
  cleanup();
  window.name = '';
  window.location.hash = '';
});

describe('AppRoot', () => {
  it('offers sign-in in the main window when nobody is signed in', async () => {
    await renderRoot('', false);
    expect(screen.getByRole('heading').textContent).toBe('Entre no tesseract');
  });

  it('greets the signed-in user by e-mail when the name is empty', async () => {
    await renderRoot('', true);
    expect(screen.getByRole('heading', { name: /^Olá/ }).textContent).toBe('Olá, ana@example.com');
  });

  it('waits for the console in a support window without a session', async () => {
    await renderRoot('tevra-support:n1', false);
    expect(screen.getByRole('status').textContent).toBe('Abrindo sessão de suporte…');
    expect(screen.queryByRole('heading')).toBeNull();
  });

  it('shows the support banner over a support window\'s session', async () => {
    sessionStorage.setItem('qv:support-session', JSON.stringify(supportRecord));
    await renderRoot('tevra-support:n1', true);
    expect(screen.getAllByRole('status')[0]!.textContent).toContain('Suporte: Ana Escrita autorizada · 10 min');
    expect(screen.getByRole('button', { name: 'Encerrar suporte' })).toBeTruthy();
  });

  it.each([
    ['signed out', '', false, '#/native-check'],
    ['signed in', '', true, '#native-check'],
    ['in a support window without a session', 'tevra-support:n1', false, '#/native-check'],
  ])('shows the connection check on its route %s', async (_case, windowName, signedIn, hash) => {
    window.location.hash = hash;
    await renderRoot(windowName, signedIn);
    expect(screen.getByRole('heading').textContent).toBe('Prova técnica do tevra');
  });

  it.each(['#/native-check/x', '#//native-check', '#/game'])('keeps the stage for the route %s', async (hash) => {
    window.location.hash = hash;
    await renderRoot('', false);
    expect(screen.getByRole('heading').textContent).toBe('Entre no tesseract');
  });

  it('follows the hash as it changes', async () => {
    await renderRoot('', true);
    await act(async () => {
      window.location.hash = '#/native-check';
      window.dispatchEvent(new HashChangeEvent('hashchange'));
    });
    expect(screen.getByRole('heading').textContent).toBe('Prova técnica do tevra');
    await act(async () => {
      window.location.hash = '#/game';
      window.dispatchEvent(new HashChangeEvent('hashchange'));
    });
    expect(screen.getByRole('heading', { name: /^Olá/ }).textContent).toBe('Olá, ana@example.com');
  });
});

describe('AppRoot and the live event stream', () => {
  let host: FakeHost;
  let sources: FakeStreamSource[];

  beforeEach(() => {
    host = installFakeHost();
    sources = [];
    vi.stubGlobal(
      'EventSource',
      class extends FakeStreamSource {
        constructor(url: string) {
          super(url);
          sources.push(this);
        }
      },
    );
  });

  afterEach(() => {
    host.uninstall();
  });

  it('connects once signed in, shows it live with the events it brings, and closes on sign-out', async () => {
    host.vault = JSON.stringify(anaRecord);
    const { AuthProvider } = await import('../core/auth/AuthProvider');
    const { AppRoot } = await import('./AppRoot');
    render(
      <AuthProvider>
        <AppRoot />
      </AuthProvider>,
    );
    await screen.findByRole('heading', { name: 'Olá, Ana' });
    await waitFor(() =>
      expect(sources.map((source) => source.url)).toEqual(['http://127.0.0.1:8420/api/v1/events/stream?ticket=k-ana']),
    );
    act(() => sources[0]!.open());
    // The chip subscribes in an effect; on a busy machine that effect may still be pending here.
    await waitFor(() =>
      expect(screen.getByTitle('Canal de eventos em tempo real').textContent).toBe('AO VIVO'),
    );
    act(() => sources[0]!.message({ event_type: 'QUEST', event: 'COMPLETED', metadata: { title: 'Ler' } }));
    await screen.findByText('Último evento: QUEST.COMPLETED');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Sair' })));
    await screen.findByRole('heading', { name: 'Entre no tesseract' });
    expect(sources[0]!.closed).toBe(true);
    expect(sources).toHaveLength(1);
  });
});
