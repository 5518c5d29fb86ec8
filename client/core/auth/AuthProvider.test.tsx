import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import type { Auth } from './AuthContext';

const anaResponse = { token: 't-ana', user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' };
const anaRecord = { token: 't-ana', user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' } };

let host: FakeHost;
let fetchMock: ReturnType<typeof vi.fn>;

function answer(status: number, body: unknown): Response {
  return new Response(typeof body === 'string' ? body : JSON.stringify(body), { status });
}

/** Renders the provider around a probe that exposes the auth state; `auth()` is its latest value. */
async function renderAuth() {
  const { AuthProvider } = await import('./AuthProvider');
  const { useAuth } = await import('./AuthContext');
  let latest: Auth | null = null;
  function Probe() {
    latest = useAuth();
    return <p data-testid="probe">{latest.isAuthenticated ? `in as ${latest.user?.email}` : 'signed out'}</p>;
  }
  render(
    <AuthProvider>
      <Probe />
    </AuthProvider>,
  );
  return {
    auth: () => {
      if (!latest) throw new Error('the probe has not rendered yet');
      return latest;
    },
    probeText: async () => (await screen.findByTestId('probe')).textContent,
  };
}

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  host = installFakeHost();
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
});

afterEach(() => {
  cleanup();
  host.uninstall();
});

describe('AuthProvider', () => {
  it('refuses to be used outside the provider', async () => {
    const { useAuth } = await import('./AuthContext');
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    function Orphan() {
      useAuth();
      return null;
    }
    expect(() => render(<Orphan />)).toThrow('useAuth must be inside AuthProvider');
  });

  it('shows only the restoring status and the version until the vault answers', async () => {
    host.vault = JSON.stringify(anaRecord);
    const release = host.hold('read_session');
    const view = await renderAuth();
    expect(screen.getByRole('status').textContent).toBe('Restaurando sua sessão...');
    expect(screen.getByRole('contentinfo', { name: 'Versão do aplicativo' }).textContent).toMatch(/^v1\.0\.14 · /);
    expect(screen.queryByTestId('probe')).toBeNull();
    await act(async () => release());
    expect(await view.probeText()).toBe('in as ana@example.com');
    expect(view.auth().token).toBe('t-ana');
  });

  it('reports a failed restore with "Limpar sessão", which clears the vault', async () => {
    host.fail('read_session', 'Could not restore session');
    const view = await renderAuth();
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain('Não foi possível restaurar sua sessão. Entre novamente.');
    expect(await view.probeText()).toBe('signed out');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Limpar sessão' })));
    expect(host.calls.map((c) => c.command)).toContain('delete_session');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('signs in through the server with only a JSON content type, then keeps the session', async () => {
    fetchMock.mockResolvedValue(answer(200, anaResponse));
    const view = await renderAuth();
    await view.probeText();
    await act(async () => {
      await expect(view.auth().login('ana@example.com', 'segredo')).resolves.toEqual(anaResponse);
    });
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:8420/api/v1/auth/login');
    expect(init).toMatchObject({ method: 'POST', body: JSON.stringify({ email: 'ana@example.com', password: 'segredo' }) });
    expect(Object.fromEntries(new Headers(init.headers))).toEqual({ 'content-type': 'application/json' });
    expect(await view.probeText()).toBe('in as ana@example.com');
    expect(view.auth().isNewSignup).toBe(false);
    expect(JSON.parse(host.vault!)).toEqual(anaRecord);
  });

  it.each([
    ['the server\'s detail', answer(401, { detail: 'Email ou senha incorretos' }), 'Email ou senha incorretos'],
    ['the fallback for an unreadable body', answer(500, '<html>'), 'Falha na autenticação'],
  ])('raises %s when sign-in fails, and stays signed out', async (_case, response, message) => {
    fetchMock.mockResolvedValue(response);
    const view = await renderAuth();
    await view.probeText();
    await act(async () => {
      await expect(view.auth().login('ana@example.com', 'errada')).rejects.toThrow(message);
    });
    expect(await view.probeText()).toBe('signed out');
    expect(host.vault).toBeNull();
  });

  it('marks a sign-up as new until it is acknowledged', async () => {
    fetchMock.mockResolvedValue(answer(201, anaResponse));
    const view = await renderAuth();
    await view.probeText();
    await act(async () => {
      await view.auth().signup('Ana', 'ana@example.com', 'segredo');
    });
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:8420/api/v1/auth/signup');
    expect(JSON.parse(init.body as string)).toEqual({ email: 'ana@example.com', password: 'segredo', name: 'Ana' });
    expect(view.auth().isNewSignup).toBe(true);
    act(() => view.auth().ackNewSignup());
    expect(view.auth().isNewSignup).toBe(false);
  });

  it('uses "Falha ao criar conta" when a failed sign-up says nothing', async () => {
    fetchMock.mockResolvedValue(answer(400, {}));
    const view = await renderAuth();
    await view.probeText();
    await act(async () => {
      await expect(view.auth().signup('Ana', 'ana@example.com', 'x')).rejects.toThrow('Falha ao criar conta');
    });
  });

  it('signs out at once, cancels the focus alert and reports the host\'s refusal on the native error channel', async () => {
    host.vault = JSON.stringify(anaRecord);
    host.fail('schedule_focus', 'Command schedule_focus not found');
    const nativeErrors: string[] = [];
    const onNativeError = (e: Event) => nativeErrors.push((e as CustomEvent<string>).detail);
    window.addEventListener('native:error', onNativeError);
    const view = await renderAuth();
    expect(await view.probeText()).toBe('in as ana@example.com');
    const release = host.hold('delete_session');
    act(() => view.auth().logout());
    expect(await view.probeText()).toBe('signed out');
    expect(view.auth().token).toBeNull();
    await act(async () => release());
    expect(host.calls).toContainEqual({ command: 'schedule_focus', args: { deadline: null } });
    expect(nativeErrors).toEqual(['Command schedule_focus not found']);
    expect(host.vault).toBeNull();
    window.removeEventListener('native:error', onNativeError);
  });

  it('tells the user when the saved session could not be erased', async () => {
    host.vault = JSON.stringify(anaRecord);
    host.fail('delete_session', 'Could not remove session');
    const view = await renderAuth();
    await view.probeText();
    await act(async () => view.auth().logout());
    expect((await screen.findByRole('alert')).textContent).toContain(
      'Você saiu do app, mas não foi possível apagar a sessão salva no aparelho. Tente sair novamente.',
    );
    expect(await view.probeText()).toBe('signed out');
  });

  it.each([
    [401, 'signed out'],
    [403, 'in as ana@example.com'],
  ])('on "auth:unauthorized" with status %i the user is %s', async (status, expected) => {
    host.vault = JSON.stringify(anaRecord);
    const view = await renderAuth();
    await view.probeText();
    await act(async () => {
      window.dispatchEvent(new CustomEvent('auth:unauthorized', { detail: { status } }));
    });
    expect(await view.probeText()).toBe(expected);
  });

  it('shows a placeholder name as no name', async () => {
    host.vault = JSON.stringify({ ...anaRecord, user: { ...anaRecord.user, name: ' Caçador ' } });
    const view = await renderAuth();
    await view.probeText();
    expect(view.auth().user).toEqual({ ...anaRecord.user, name: '' });
  });
});
