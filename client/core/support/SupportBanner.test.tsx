import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SupportSession } from './SupportBanner';

const start = Date.parse('2026-01-01T12:00:00Z');

function supportSession(overrides: Partial<SupportSession['support']> = {}, name = 'Ana'): SupportSession {
  return {
    token: 't-ana',
    user: { user_id: 'u-ana', email: 'ana@example.com', name },
    support: { id: 's1', expires_at: '2026-01-01T12:02:30Z', writable: false, ...overrides },
  };
}

async function renderBanner(session: SupportSession) {
  const { SupportBanner } = await import('./SupportBanner');
  render(<SupportBanner session={session} />);
  return screen.getByRole('status');
}

beforeEach(() => {
  vi.resetModules();
  vi.useFakeTimers({ now: start });
  window.name = 'tevra-support:n1';
  sessionStorage.clear();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  window.name = '';
});

describe('SupportBanner', () => {
  it('names the customer, the access and the minutes left, rounded up', async () => {
    const banner = await renderBanner(supportSession());
    expect(banner.textContent).toContain('Suporte: Ana Somente leitura · 3 min');
  });

  it('names the customer by e-mail when the name is empty, and shows write access', async () => {
    const banner = await renderBanner(supportSession({ writable: true }, ''));
    expect(banner.textContent).toContain('Suporte: ana@example.com Escrita autorizada · 3 min');
  });

  it('counts down every 10 seconds and signs out when the time is up', async () => {
    const unauthorized = vi.fn();
    window.addEventListener('auth:unauthorized', unauthorized);
    const banner = await renderBanner(supportSession());
    act(() => vi.advanceTimersByTime(40_000));
    expect(banner.textContent).toContain('· 2 min');
    expect(unauthorized).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(110_000));
    expect(banner.textContent).toContain('· 0 min');
    expect(unauthorized).toHaveBeenCalledTimes(1);
    expect((unauthorized.mock.calls[0]![0] as CustomEvent).detail).toEqual({ status: 401 });
    window.removeEventListener('auth:unauthorized', unauthorized);
  });

  it('ends the support session on the server, forgets it and closes the window, even when the server fails', async () => {
    const fetchMock = vi.fn().mockRejectedValue(new TypeError('Failed to fetch'));
    vi.stubGlobal('fetch', fetchMock);
    const close = vi.spyOn(window, 'close').mockImplementation(() => undefined);
    sessionStorage.setItem('qv:support-session', JSON.stringify(supportSession()));
    await renderBanner(supportSession());
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Encerrar suporte' })));
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:8420/api/v1/auth/support/end');
    expect(init.method).toBe('POST');
    expect(Object.fromEntries(new Headers(init.headers))).toEqual({ authorization: 'Bearer t-ana' });
    expect(sessionStorage.getItem('qv:support-session')).toBeNull();
    expect(close).toHaveBeenCalled();
  });
});
