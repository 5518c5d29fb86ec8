import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../core/testing/fakeHost';
import type { FakeHost } from '../../core/testing/fakeHost';
import { FocusWidget } from './FocusWidget';

const SESSION_KEY = 'cacada_ativa_v1';
const START = Date.UTC(2026, 4, 14, 9, 0, 0);
const MINUTE = 60_000;

let host: FakeHost;

function storeSession(session: Record<string, unknown>) {
  localStorage.setItem(
    SESSION_KEY,
    JSON.stringify({ cardId: 7, cardName: '(3) Revisar [20min]', plannedMinutes: 20, startedAt: START, sessionId: 's-1', url: '', ...session }),
  );
}

const pill = () => screen.getByRole('status');
const progressWidth = () => (document.querySelector('.fw-progress-fill') as HTMLElement).style.width;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
  vi.setSystemTime(START);
  localStorage.clear();
  host = installFakeHost();
});

afterEach(() => {
  cleanup();
  host.uninstall();
  vi.useRealTimers();
});

describe('the focus widget', () => {
  it('shows the running session with its clock and progress, and marks the window transparent', () => {
    storeSession({ startedAt: START - 5 * MINUTE });
    render(<FocusWidget />);
    expect(pill().getAttribute('aria-label')).toBe('Sessão de foco: Revisar, 15:00');
    expect(screen.getByText('FOCO')).toBeTruthy();
    expect(progressWidth()).toBe('25%');
    expect(document.documentElement.classList.contains('focus-widget-window')).toBe(true);
  });

  it('counts every second and follows the main window\'s changes', () => {
    storeSession({});
    render(<FocusWidget />);
    act(() => void vi.advanceTimersByTime(61_000));
    expect(pill().getAttribute('aria-label')).toBe('Sessão de foco: Revisar, 18:59');

    localStorage.removeItem(SESSION_KEY);
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: SESSION_KEY }));
    });
    expect(pill().getAttribute('aria-label')).toBe('Sem sessão de foco');
  });

  it.each([
    ['past its deadline', { startedAt: START - 23 * MINUTE - 4_000 }, '+03:04'],
    ['planned for zero minutes', { plannedMinutes: 0 }, '+00:00'],
  ])('reads EXPIROU with the overtime and a full line when %s', (_case, session, clock) => {
    storeSession(session);
    render(<FocusWidget />);
    expect(screen.getByText('EXPIROU')).toBeTruthy();
    expect(screen.getByText(clock)).toBeTruthy();
    expect(progressWidth()).toBe('100%');
    expect(pill().classList.contains('is-over')).toBe(true);
  });

  it('shows the idle bar for a missing or malformed record; its close button hides the widget', async () => {
    localStorage.setItem(SESSION_KEY, '{not json');
    render(<FocusWidget />);
    expect(screen.getByText('Sem sessão de foco em curso')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    await act(async () => undefined);
    expect(host.calls).toEqual([{ command: 'focus_widget_action', args: { action: 'hide' } }]);
    expect(localStorage.getItem(SESSION_KEY)).toBe('{not json');
  });

  it('sends each button\'s action, holding the buttons while one is on its way', async () => {
    storeSession({});
    const release = host.hold('focus_widget_action');
    render(<FocusWidget />);
    fireEvent.click(screen.getByRole('button', { name: 'Revisar' }));
    expect((screen.getByRole('button', { name: 'Cancelar a sessão de foco' }) as HTMLButtonElement).disabled).toBe(true);
    release();
    await act(async () => undefined);
    fireEvent.click(screen.getByTitle('Registrar o tempo desta sessão na tarefa'));
    await act(async () => undefined);
    fireEvent.click(screen.getByRole('button', { name: 'Cancelar a sessão de foco' }));
    await act(async () => undefined);
    expect(host.calls.map((call) => call.args.action)).toEqual(['open', 'seal', 'abort']);
  });

  it('reports a refused action on the native error channel and frees the buttons', async () => {
    storeSession({});
    host.fail('focus_widget_action', 'Could not deliver the action');
    const errors: string[] = [];
    window.addEventListener('native:error', (event) => errors.push(String((event as CustomEvent).detail)), { once: true });
    render(<FocusWidget />);
    fireEvent.click(screen.getByTitle('Registrar o tempo desta sessão na tarefa'));
    await act(async () => undefined);
    expect(errors).toEqual(['Could not deliver the action']);
    expect((screen.getByTitle('Registrar o tempo desta sessão na tarefa') as HTMLButtonElement).disabled).toBe(false);
  });

  it('moves the window when its surface is dragged, not when a button is pressed', async () => {
    storeSession({});
    render(<FocusWidget />);
    fireEvent.pointerDown(screen.getByText('FOCO'), { button: 0 });
    fireEvent.pointerDown(screen.getByRole('button', { name: 'Revisar' }), { button: 0 });
    await act(async () => undefined);
    expect(host.calls.map((call) => call.command)).toEqual(['start_dragging']);
  });
});
