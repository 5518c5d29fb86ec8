import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const session = {
  token: 't-ana',
  user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' },
  support: { id: 's1', expires_at: '2030-01-01T00:00:00Z', writable: false },
};

let opener: Window;
let announcements: ReturnType<typeof vi.fn>;

beforeEach(async () => {
  vi.resetModules();
  vi.useFakeTimers();
  sessionStorage.clear();
  window.name = 'tevra-support:n1';
  window.location.hash = '';
  const frame = document.createElement('iframe');
  document.body.append(frame);
  opener = frame.contentWindow!;
  announcements = vi.fn();
  opener.postMessage = announcements as unknown as Window['postMessage'];
  Object.defineProperty(window, 'opener', { value: opener, configurable: true });
  const { SupportWindowPage } = await import('./SupportWindowPage');
  render(<SupportWindowPage nonce="n1" />);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  Reflect.deleteProperty(window, 'opener');
  window.name = '';
});

function handOver(data: unknown, source: Window = opener, origin = window.location.origin) {
  act(() => {
    window.dispatchEvent(new MessageEvent('message', { data, source, origin }));
  });
}

describe('SupportWindowPage', () => {
  it('announces itself to the console at once and then every second, on its own origin only', () => {
    const ready = [{ type: 'qv:support-ready', nonce: 'n1' }, window.location.origin];
    expect(announcements.mock.calls).toEqual([ready]);
    act(() => vi.advanceTimersByTime(2_000));
    expect(announcements.mock.calls).toEqual([ready, ready, ready]);
  });

  it('says after 30 seconds that the session did not come, and goes on announcing', () => {
    expect(screen.getByRole('status').textContent).toBe('Abrindo sessão de suporte…');
    act(() => vi.advanceTimersByTime(29_999));
    expect(screen.getByRole('status').textContent).toBe('Abrindo sessão de suporte…');
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole('status').textContent).toBe(
      'A sessão não chegou. Feche esta janela e tente novamente pelo console.',
    );
    const before = announcements.mock.calls.length;
    act(() => vi.advanceTimersByTime(1_000));
    expect(announcements.mock.calls.length).toBe(before + 1);
  });

  it('stores the session handed over by its console and opens the hub', () => {
    handOver({ type: 'qv:support-session', nonce: 'n1', session });
    expect(JSON.parse(sessionStorage.getItem('qv:support-session')!)).toEqual(session);
    expect(window.location.hash).toBe('#/game');
  });

  it('ignores a session with another nonce or from another window', () => {
    handOver({ type: 'qv:support-session', nonce: 'n2', session });
    handOver({ type: 'qv:support-session', nonce: 'n1', session }, window);
    expect(sessionStorage.getItem('qv:support-session')).toBeNull();
  });
});
