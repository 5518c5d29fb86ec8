import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Auth } from '../core/auth/AuthContext';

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
  vi.stubGlobal('fetch', vi.fn().mockResolvedValue(new Response('{}')));
});

afterEach(() => {
  cleanup();
  window.name = '';
});

describe('AppRoot', () => {
  it('offers sign-in in the main window when nobody is signed in', async () => {
    await renderRoot('', false);
    expect(screen.getByRole('heading').textContent).toBe('Entre no tesseract');
  });

  it('greets the signed-in user by e-mail when the name is empty', async () => {
    await renderRoot('', true);
    expect(screen.getByRole('heading').textContent).toBe('Olá, ana@example.com');
  });

  it('waits for the console in a support window without a session', async () => {
    await renderRoot('tevra-support:n1', false);
    expect(screen.getByRole('status').textContent).toBe('Abrindo sessão de suporte…');
    expect(screen.queryByRole('heading')).toBeNull();
  });

  it('shows the support banner over a support window\'s session', async () => {
    sessionStorage.setItem(
      'qv:support-session',
      JSON.stringify({
        token: 't-ana',
        user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' },
        support: { id: 's1', expires_at: new Date(Date.now() + 600_000).toISOString(), writable: true },
      }),
    );
    await renderRoot('tevra-support:n1', true);
    expect(screen.getByRole('status').textContent).toContain('Suporte: Ana Escrita autorizada · 10 min');
    expect(screen.getByRole('button', { name: 'Encerrar suporte' })).toBeTruthy();
  });
});
