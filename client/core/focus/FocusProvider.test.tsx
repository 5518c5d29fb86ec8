import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../api/apiError';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import type { FocusController } from './focusController';
import type { FocusSession } from './focusSession';

vi.mock('../api/apiRequest', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../api/apiRequest')>()),
  apiRequest: vi.fn(),
}));

const SESSION_KEY = 'cacada_ativa_v1';
const START = Date.UTC(2026, 4, 14, 9, 0, 0);
const MINUTE = 60_000;
const CARD = { id: 7, name: '(2) Ler capítulo [20min]', desc: 'Material: https://exemplo.org/cap2) e notas' };

type Route = (body: Record<string, unknown> | undefined) => unknown;

let host: FakeHost;
let clock: number;
let routes: Map<string, Route>;
let requests: { path: string; body: Record<string, unknown> | undefined }[];
let focus: FocusController;

async function installServer() {
  const { apiRequest } = await import('../api/apiRequest');
  vi.mocked(apiRequest).mockImplementation(async (path: string, options?: RequestInit) => {
    const body = options?.body ? (JSON.parse(String(options.body)) as Record<string, unknown>) : undefined;
    requests.push({ path, body });
    const route = routes.get(path);
    if (!route) throw new ApiError('Not Found', 404);
    return route(body);
  });
}

/** Renders the controller as the app root does, as a freshly loaded window would. */
async function mount() {
  const { FocusProvider } = await import('./FocusProvider');
  const { useFocus } = await import('./focusController');
  function Probe() {
    focus = useFocus();
    return null;
  }
  const tree = (account: string | null) => (
    <FocusProvider account={account}>
      <Probe />
    </FocusProvider>
  );
  const view = render(tree('u-bea'));
  await settle();
  return {
    ...view,
    /** Renders again as the app root does when the signed-in account changes. */
    async switchAccount(account: string | null) {
      view.rerender(tree(account));
      await settle();
    },
  };
}

/** Lets pending promises and effects run. */
async function settle() {
  await act(async () => {
    for (let i = 0; i < 5; i += 1) await Promise.resolve();
  });
}

async function answer(buttonName: string) {
  fireEvent.click(await screen.findByRole('button', { name: buttonName }));
  await settle();
}

function storedSession(): FocusSession | null {
  const text = localStorage.getItem(SESSION_KEY);
  return text === null ? null : (JSON.parse(text) as FocusSession);
}

function storeSession(session: Partial<FocusSession>) {
  localStorage.setItem(
    SESSION_KEY,
    JSON.stringify({ cardId: 7, cardName: 'Ler', plannedMinutes: 20, startedAt: START, sessionId: 's-1', url: '', ...session }),
  );
}

const hostCalls = (command: string) => host.calls.filter((call) => call.command === command).map((call) => call.args);
const sent = (path: string) => requests.filter((request) => request.path === path).map((request) => request.body);

async function startOn(card: typeof CARD | { id: number; name: string }, minutes: number, withGuidance = false) {
  let started!: Promise<boolean>;
  act(() => {
    started = focus.start(card, minutes, withGuidance);
  });
  await settle();
  return started;
}

async function sealNow() {
  act(() => void focus.seal());
  await settle();
}

beforeEach(async () => {
  vi.resetModules();
  localStorage.clear();
  window.location.hash = '';
  host = installFakeHost();
  clock = START;
  vi.spyOn(Date, 'now').mockImplementation(() => clock);
  routes = new Map<string, Route>([
    ['/game/pomodoro/start', () => ({ ok: true })],
    ['/game/pomodoro/complete', () => ({})],
    ['/game/pomodoro/abort', () => ({})],
    ['/board/cards/7/move', () => ({})],
  ]);
  requests = [];
  await installServer();
});

afterEach(() => {
  cleanup();
  host.uninstall();
});

describe('starting a focus session', () => {
  it('tells the server, stores the session, opens the widget and schedules the alert when notifications are granted', async () => {
    host.permission = 'granted';
    await mount();
    await expect(await startOn(CARD, 5)).toBe(true);
    await settle();

    expect(sent('/game/pomodoro/start')).toEqual([{ card_id: 7, planned_minutes: 5 }]);
    expect(storedSession()).toMatchObject({
      cardId: 7,
      cardName: '(2) Ler capítulo [20min]',
      plannedMinutes: 5,
      startedAt: START,
      url: 'https://exemplo.org/cap2',
    });
    expect(storedSession()?.sessionId).toMatch(/^[0-9a-f-]{36}$/);
    expect(hostCalls('set_focus_widget').at(-1)).toEqual({ active: true });
    expect(hostCalls('schedule_focus').at(-1)).toEqual({ deadline: START + 5 * MINUTE });
    expect(focus.toast).toBe('Sessão de foco de 5min iniciada: o cronômetro corre no topo.');
    expect(focus.pickerOpen).toBe(false);
  });

  it('cancels any alert while notifications are not granted, even with a session running', async () => {
    host.permission = 'default';
    await mount();
    await startOn(CARD, 5);
    await settle();
    expect(hostCalls('schedule_focus').at(-1)).toEqual({ deadline: null });
  });

  it('alerts the server\'s reason and stores nothing when the start fails', async () => {
    routes.set('/game/pomodoro/start', () => {
      throw new ApiError('Cartão não encontrado', 404);
    });
    await mount();
    await expect(await startOn(CARD, 5)).toBe(false);
    expect(await screen.findByText('Falha ao iniciar Sessão de foco: Cartão não encontrado')).toBeTruthy();
    expect(storedSession()).toBeNull();
    expect(focus.busy).toBe(false);
  });

  it('asks before replacing a session on another card, and keeps it when the user declines', async () => {
    storeSession({ cardId: 3, startedAt: START - 12 * MINUTE });
    await mount();
    const started = startOn({ id: 9, name: 'Outra' }, 10);
    expect(
      await screen.findByText('Já há uma Sessão de foco em curso. Deseja descartar (perdendo 12min decorridos) e iniciar nova?'),
    ).toBeTruthy();
    await answer('Cancelar');
    await expect(await started).toBe(false);
    expect(sent('/game/pomodoro/start')).toEqual([]);
    expect(storedSession()?.cardId).toBe(3);
  });

  it('replaces a session on another card once confirmed, and one on the same card without asking', async () => {
    storeSession({ cardId: 3 });
    await mount();
    const replaced = startOn({ id: 9, name: 'Outra' }, 10);
    await answer('Descartar e iniciar');
    await expect(await replaced).toBe(true);
    expect(storedSession()).toMatchObject({ cardId: 9, plannedMinutes: 10 });

    clock += 3 * MINUTE;
    await expect(await startOn({ id: 9, name: 'Outra' }, 15)).toBe(true);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(storedSession()).toMatchObject({ cardId: 9, plannedMinutes: 15, startedAt: clock });
  });

  it('with guidance hands the card to the assistant and goes there', async () => {
    await mount();
    await startOn(CARD, 15, true);
    expect(JSON.parse(localStorage.getItem('arquiteto_hunt_kickoff_v1') ?? 'null')).toEqual({
      cardId: 7,
      cardName: '(2) Ler capítulo [20min]',
      minutes: 15,
      url: 'https://exemplo.org/cap2',
    });
    expect(window.location.hash).toBe('#/architect');
    expect(focus.toast).toBeNull();
  });
});

describe('a session that outlives its window', () => {
  it('is read back after a reload, counting from its stored start, with the widget and alert sent again', async () => {
    host.permission = 'granted';
    storeSession({ startedAt: START - 7 * MINUTE });
    await mount();
    expect(focus.hunt?.sessionId).toBe('s-1');
    expect(focus).toMatchObject({ elapsedMinutes: 7, remainingSeconds: 13 * 60, clock: '13:00', expired: false });
    expect(hostCalls('set_focus_widget')).toEqual([{ active: true }]);
    expect(hostCalls('schedule_focus')).toEqual([{ deadline: START + 13 * MINUTE }]);
  });

  it('gives an old record without a session id one, and writes it back', async () => {
    localStorage.setItem(SESSION_KEY, JSON.stringify({ cardId: 7, cardName: 'Ler', plannedMinutes: 5, startedAt: START }));
    await mount();
    expect(focus.hunt?.sessionId).toBe(`hunt-${START}`);
    expect(storedSession()?.sessionId).toBe(`hunt-${START}`);
  });

  it('counts a malformed record as no session and closes the widget', async () => {
    localStorage.setItem(SESSION_KEY, '{"cardId": 7, "startedAt":');
    await mount();
    expect(focus.hunt).toBeNull();
    expect(hostCalls('set_focus_widget')).toEqual([{ active: false }]);
    expect(hostCalls('schedule_focus')).toEqual([{ deadline: null }]);
  });

  it('takes over what another window stored or cleared, at once', async () => {
    await mount();
    storeSession({ cardId: 12, cardName: 'Da outra janela' });
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: SESSION_KEY }));
    });
    await settle();
    expect(focus.hunt?.cardName).toBe('Da outra janela');
    expect(hostCalls('set_focus_widget').at(-1)).toEqual({ active: true });

    localStorage.clear();
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: null }));
    });
    await settle();
    expect(focus.hunt).toBeNull();
    expect(hostCalls('set_focus_widget').at(-1)).toEqual({ active: false });
  });

  it('follows a sign-out, which removed the session from storage, and closes the widget', async () => {
    storeSession({});
    const view = await mount();
    localStorage.removeItem(SESSION_KEY);
    await view.switchAccount(null);
    expect(focus.hunt).toBeNull();
    expect(hostCalls('set_focus_widget').at(-1)).toEqual({ active: false });
  });

  it('reports a failing host call on the native error channel and keeps the session', async () => {
    host.fail('set_focus_widget', 'Could not open the focus window');
    const errors: string[] = [];
    const onError = (event: Event) => errors.push(String((event as CustomEvent).detail));
    window.addEventListener('native:error', onError);
    storeSession({});
    await mount();
    window.removeEventListener('native:error', onError);
    expect(errors).toEqual(['Could not open the focus window']);
    expect(focus.hunt?.sessionId).toBe('s-1');
  });
});

describe('logging the time', () => {
  it('logs the elapsed minutes, clears the session, moves the card when asked and says what it earned', async () => {
    routes.set('/game/pomodoro/complete', () => ({
      project_progress: { leveled_up: true, project: { name: 'TCC', level_label: 'Fase 2' } },
    }));
    storeSession({ startedAt: START - (12 * MINUTE + 40_000) });
    await mount();
    await sealNow();
    await answer('Concluir tarefa');

    expect(sent('/game/pomodoro/complete')).toEqual([{ card_id: 7, logged_minutes: 12, move_to_done: false, session_id: 's-1' }]);
    expect(sent('/board/cards/7/move')).toEqual([{ list: 'Done' }]);
    expect(storedSession()).toBeNull();
    expect(focus.toast).toBe('Sessão de foco encerrada. +12min registrados na tarefa. TCC alcançou Fase 2.');
    expect(hostCalls('set_focus_widget').at(-1)).toEqual({ active: false });
    expect(hostCalls('schedule_focus').at(-1)).toEqual({ deadline: null });
  });

  it('leaves the card where it is when the user keeps it open', async () => {
    storeSession({ startedAt: START - 30_000 });
    await mount();
    await sealNow();
    expect(await screen.findByText('Selado: +0min registrados na tarefa. Concluir a tarefa também (mover para Done)?')).toBeTruthy();
    await answer('Cancelar');
    expect(sent('/board/cards/7/move')).toEqual([]);
    expect(focus.toast).toBe('Sessão de foco encerrada.');
  });

  it('asks about a session left open for 5 h; declining logs nothing and keeps it, confirming logs 4 h', async () => {
    storeSession({ startedAt: START - 300 * MINUTE });
    await mount();
    await sealNow();
    expect(
      await screen.findByText(
        'Sessão de foco esteve aberta por 5h 0min: provavelmente esquecida. Vou registrar 4h (máximo razoável). Continuar?',
      ),
    ).toBeTruthy();
    await answer('Cancelar');
    expect(sent('/game/pomodoro/complete')).toEqual([]);
    expect(storedSession()?.sealAttempt).toBeUndefined();

    await sealNow();
    await answer('Registrar 4h');
    await answer('Cancelar');
    expect(sent('/game/pomodoro/complete')).toEqual([{ card_id: 7, logged_minutes: 240, move_to_done: false, session_id: 's-1' }]);
  });

  it('keeps a session whose log failed, and a retry, even after a reload, sends the same amount and id without asking again', async () => {
    routes.set('/game/pomodoro/complete', () => {
      throw new ApiError('Failed to fetch', 0);
    });
    storeSession({ startedAt: START - 300 * MINUTE });
    const first = await mount();
    await sealNow();
    await answer('Registrar 4h');
    expect(await screen.findByText('Falha ao registrar o tempo da sessão: Failed to fetch')).toBeTruthy();
    expect(storedSession()?.sealAttempt).toEqual({ sessionId: 's-1', minutesToLog: 240 });
    expect(focus.busy).toBe(false);
    first.unmount();

    routes.set('/game/pomodoro/complete', () => ({}));
    clock += 60 * MINUTE;
    await mount();
    await sealNow();
    expect(screen.queryByText(/provavelmente esquecida/)).toBeNull();
    await answer('Cancelar');
    const attempt = { card_id: 7, logged_minutes: 240, move_to_done: false, session_id: 's-1' };
    expect(sent('/game/pomodoro/complete')).toEqual([attempt, attempt]);
    expect(storedSession()).toBeNull();
  });

  it('retries with the amount of the failed attempt though more time has passed since', async () => {
    let fail = true;
    routes.set('/game/pomodoro/complete', () => {
      if (fail) throw new ApiError('Failed to fetch', 0);
      return {};
    });
    storeSession({ startedAt: START - 9 * MINUTE });
    await mount();
    await sealNow();
    await answer('OK');
    fail = false;
    clock += 5 * MINUTE;
    await sealNow();
    await answer('Cancelar');
    expect(sent('/game/pomodoro/complete').map((body) => body?.logged_minutes)).toEqual([9, 9]);
    expect(focus.toast).toBe('Sessão de foco encerrada. +9min registrados na tarefa.');
  });

  it.each([
    ['succeeds', () => ({ goals_achieved: ['Entrega'] }), 'Sessão de foco encerrada. +9min registrados na tarefa. Projeto sincronizado. Meta "Entrega" alcançada.', false],
    ['fails', () => {
      throw new ApiError('servidor ocupado', 503);
    }, 'Sessão de foco encerrada. +9min registrados na tarefa. Projeto não sincronizado: servidor ocupado', true],
  ])('offers to synchronise the project again when it did not; when that %s it says so', async (_case, retry, toast, alerted) => {
    let calls = 0;
    routes.set('/game/pomodoro/complete', () => {
      calls += 1;
      return calls === 1 ? { project_progress_error: 'projeto indisponível' } : retry();
    });
    storeSession({ startedAt: START - 9 * MINUTE });
    await mount();
    await sealNow();
    expect(await screen.findByText('Selado: +9min gravados no board, mas o projeto não sincronizou: projeto indisponível')).toBeTruthy();
    await answer('Tentar sincronizar projeto');
    if (alerted) {
      expect(await screen.findByText('O tempo foi gravado no board, mas o projeto não sincronizou: servidor ocupado')).toBeTruthy();
      await answer('OK');
    }
    await answer('Cancelar');
    expect(sent('/game/pomodoro/complete')).toHaveLength(2);
    expect(new Set(sent('/game/pomodoro/complete').map((body) => JSON.stringify(body))).size).toBe(1);
    expect(focus.toast).toBe(toast);
  });
});

describe('discarding a session', () => {
  it('asks, then tells the server without waiting, clears the session and says so', async () => {
    routes.set('/game/pomodoro/abort', () => {
      throw new ApiError('offline', 0);
    });
    storeSession({ startedAt: START - 3 * MINUTE - 5_000, cardName: 'Ler' });
    await mount();
    act(() => void focus.abort());
    expect(await screen.findByText('Cancelar sessão de foco e descartar 3min decorridos?')).toBeTruthy();
    await answer('Cancelar');
    await settle();
    expect(sent('/game/pomodoro/abort')).toEqual([{ card_id: 7, card_name: 'Ler', planned_minutes: 20, elapsed_minutes: 3 }]);
    expect(storedSession()).toBeNull();
    expect(focus.toast).toBe('Sessão de foco abortada: o tempo decorrido foi descartado.');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('keeps the session when the user steps back', async () => {
    storeSession({});
    await mount();
    act(() => void focus.abort());
    await answer('Manter sessão');
    expect(sent('/game/pomodoro/abort')).toEqual([]);
    expect(storedSession()?.sessionId).toBe('s-1');
  });
});

describe('the widget\'s actions', () => {
  const fromWidget = (action: unknown) =>
    act(() => {
      window.dispatchEvent(new CustomEvent('focus-widget:action', { detail: action }));
    });

  it('opens the panel for an action that arrived before the controller existed', async () => {
    storeSession({});
    await import('./widgetActionInbox');
    fromWidget('open');
    await mount();
    expect(focus.panelOpen).toBe(true);
  });

  it('logs the time on "seal" and discards on "abort", and ignores anything else', async () => {
    storeSession({ startedAt: START - 4 * MINUTE });
    await mount();
    fromWidget('dance');
    await settle();
    expect(screen.queryByRole('dialog')).toBeNull();

    fromWidget('abort');
    expect(await screen.findByText('Cancelar sessão de foco e descartar 4min decorridos?')).toBeTruthy();
    await answer('Manter sessão');

    fromWidget('seal');
    await settle();
    expect(sent('/game/pomodoro/complete')).toEqual([{ card_id: 7, logged_minutes: 4, move_to_done: false, session_id: 's-1' }]);
  });
});

describe('studying the running card with the assistant', () => {
  it('hands the card over, closes the panel and goes to the assistant while the session keeps running', async () => {
    storeSession({ url: 'https://exemplo.org' });
    await mount();
    act(() => focus.openPanel());
    act(() => focus.studyWithMaster());
    expect(JSON.parse(localStorage.getItem('arquiteto_hunt_kickoff_v1') ?? 'null')).toEqual({
      cardId: 7,
      cardName: 'Ler',
      minutes: 20,
      url: 'https://exemplo.org',
    });
    expect(window.location.hash).toBe('#/architect');
    expect(focus.panelOpen).toBe(false);
    expect(storedSession()?.sessionId).toBe('s-1');
  });
});
