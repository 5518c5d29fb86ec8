import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/api/apiError';
import { apiRequest } from '../../core/api/apiRequest';
import { FocusProvider } from '../../core/focus/FocusProvider';
import { useFocus } from '../../core/focus/focusController';
import type { FocusController } from '../../core/focus/focusController';
import { installFakeHost } from '../../core/testing/fakeHost';
import type { FakeHost } from '../../core/testing/fakeHost';
import { FocusPill } from '../../shell/hud/FocusPill';
import { FocusToast } from './FocusToast';
import { FocusViews } from './FocusViews';

vi.mock('../../core/api/apiRequest', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/apiRequest')>()),
  apiRequest: vi.fn(),
}));

const START = Date.UTC(2026, 4, 14, 9, 0, 0);
const MINUTE = 60_000;

let host: FakeHost;
let focus: FocusController;
let activeCards: () => unknown;
let posted: { path: string; body: unknown }[];

function Probe() {
  focus = useFocus();
  return <FocusPill />;
}

async function settle() {
  await act(async () => {
    for (let i = 0; i < 5; i += 1) await Promise.resolve();
  });
}

async function renderViews() {
  render(
    <FocusProvider account="u-bea">
      <Probe />
      <FocusViews />
    </FocusProvider>,
  );
  await settle();
}

beforeEach(() => {
  localStorage.clear();
  host = installFakeHost();
  vi.spyOn(Date, 'now').mockReturnValue(START);
  posted = [];
  activeCards = () => ({
    doing: [{ id: 1, name: '(3) Revisar prova [25min]', list_name: 'Doing', minutes_logged: 40, labels: ['a', 'b', 'c', 'd'] }],
    to_do: [{ id: 2, name: 'Ler <script>alert(1)</script>', list_name: 'To Do', due: new Date(START - 30 * MINUTE).toISOString() }],
  });
  vi.mocked(apiRequest).mockImplementation(async (path: string, options?: RequestInit) => {
    if (path === '/game/pomodoro/active-cards') return activeCards();
    posted.push({ path, body: options?.body ? JSON.parse(String(options.body)) : undefined });
    return {};
  });
});

afterEach(() => {
  cleanup();
  host.uninstall();
  vi.useRealTimers();
});

describe('the start dialog', () => {
  it('offers the open tasks, then the presets for the chosen one, and starts with the chosen minutes', async () => {
    await renderViews();
    act(() => focus.openPicker());
    await settle();
    const dialog = screen.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    expect(within(dialog).getByText('2 tarefas: escolha uma para começar')).toBeTruthy();
    expect(within(dialog).getByText('3 pts')).toBeTruthy();
    expect(within(dialog).getByText('40min')).toBeTruthy();
    expect(within(dialog).queryByText('d')).toBeNull();
    expect(within(dialog).getByTitle(/^Prazo: /).textContent).toMatch(/^Venceu 1h atrás · /);
    expect(within(dialog).getByText('Ler <script>alert(1)</script>')).toBeTruthy();

    fireEvent.click(within(dialog).getByText('Revisar prova'));
    expect(within(dialog).getByRole('heading', { name: 'Revisar prova' })).toBeTruthy();
    expect(within(dialog).getByRole('button', { name: '20′ Foco estendido' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(within(dialog).getByRole('button', { name: '← escolher outra tarefa' }));
    await settle();
    expect(within(dialog).getByText('2 tarefas: escolha uma para começar')).toBeTruthy();

    fireEvent.click(within(dialog).getByText('Revisar prova'));
    fireEvent.click(within(dialog).getByRole('button', { name: '10′ Foco breve' }));
    fireEvent.click(within(dialog).getByRole('button', { name: /Só o cronômetro/ }));
    await settle();
    expect(posted).toEqual([{ path: '/game/pomodoro/start', body: { card_id: 1, planned_minutes: 10 } }]);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByRole('status').textContent).toContain('Sessão de foco de 10min iniciada: o cronômetro corre no topo.');
  });

  it('holds still while the start is on its way: buttons off, Escape and the backdrop ignored', async () => {
    let answerStart!: (value: unknown) => void;
    vi.mocked(apiRequest).mockImplementation(() => new Promise((resolve) => (answerStart = resolve)));
    await renderViews();
    act(() => focus.openPicker({ id: 5, name: 'Cartão' }));
    fireEvent.click(screen.getByRole('button', { name: /Com orientação/ }));
    await settle();
    const dialog = screen.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    expect(within(dialog).getByText('Iniciando Sessão de foco…')).toBeTruthy();
    expect((within(dialog).getByRole('button', { name: /Só o cronômetro/ }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.keyDown(dialog, { key: 'Escape' });
    fireEvent.click(screen.getByTestId('focus-backdrop'));
    expect(screen.getByRole('dialog', { name: 'Iniciar sessão de foco' })).toBeTruthy();

    await act(async () => answerStart({}));
    await settle();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(window.location.hash).toBe('#/architect');
  });

  it('opens straight on a card given by a page, without the way back to the list', async () => {
    await renderViews();
    act(() => focus.openPicker({ id: 5, title: 'Cartão do quadro' }));
    expect(screen.getByRole('heading', { name: 'Cartão do quadro' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: '← escolher outra tarefa' })).toBeNull();
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows the error card when the first load fails, and keeps the list with a warning when a later one does', async () => {
    activeCards = () => {
      throw new ApiError('Servidor fora do ar', 503);
    };
    await renderViews();
    act(() => focus.openPicker());
    await settle();
    expect(screen.getByText('Não foi possível carregar os dados.')).toBeTruthy();
    expect(screen.getByText('Servidor fora do ar')).toBeTruthy();

    activeCards = () => ({ doing: [{ id: 1, name: 'Única', list_name: 'Doing' }] });
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    await settle();
    expect(screen.getByText('1 tarefas: escolha uma para começar')).toBeTruthy();

    activeCards = () => {
      throw new ApiError('Tempo esgotado', 504);
    };
    fireEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    await settle();
    expect(screen.getByText('Única')).toBeTruthy();
    expect(screen.getByText('Tempo esgotado')).toBeTruthy();
  });

  it('reads the tasks again every 30 s, dropping an answer that arrives after a newer one was asked for', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    let answerFirst!: (cards: unknown) => void;
    activeCards = () => new Promise((resolve) => (answerFirst = resolve));
    await renderViews();
    act(() => focus.openPicker());
    await settle();
    activeCards = () => ({ doing: [{ id: 2, name: 'Nova', list_name: 'Doing' }] });
    act(() => void vi.advanceTimersByTime(30_000));
    await settle();
    answerFirst({ doing: [{ id: 1, name: 'Velha', list_name: 'Doing' }] });
    await settle();
    expect(screen.getByText('Nova')).toBeTruthy();
    expect(screen.queryByText('Velha')).toBeNull();
  });

  it('says so when there is no open task', async () => {
    activeCards = () => ({ doing: [], to_do: [] });
    await renderViews();
    act(() => focus.openPicker());
    await settle();
    expect(screen.getByText('Nenhuma tarefa disponível.')).toBeTruthy();
    expect(screen.getByText('Adicione uma tarefa ao quadro para iniciar uma sessão de foco.')).toBeTruthy();
  });
});

describe('the running session on screen', () => {
  it('shows the HUD pill, which opens the panel with the plan, the elapsed time and the clock', async () => {
    localStorage.setItem(
      'cacada_ativa_v1',
      JSON.stringify({ cardId: 1, cardName: '(3) Revisar prova', plannedMinutes: 20, startedAt: START - 25 * MINUTE - 5_000, sessionId: 's' }),
    );
    await renderViews();
    const pill = screen.getByTitle('Sessão de foco em curso: abrir o painel');
    expect(pill.textContent).toBe('FOCORevisar prova+05:05');
    expect(pill.classList.contains('is-over')).toBe(true);

    fireEvent.click(pill);
    const panel = screen.getByRole('dialog');
    expect(within(panel).getByText('[ FOCO EXPIRADA ]')).toBeTruthy();
    expect(within(panel).getByText('Plano: 20min · Decorrido: 25min')).toBeTruthy();
    expect(within(panel).getByRole('timer').textContent).toBe('+05:05');
    fireEvent.click(screen.getByTestId('focus-backdrop'));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows no pill without a session', async () => {
    await renderViews();
    expect(screen.queryByTitle('Sessão de foco em curso: abrir o painel')).toBeNull();
  });
});

describe('the focus toast', () => {
  it('keeps its live region on the page before and after a notice, so each notice is announced', () => {
    const { rerender } = render(<FocusToast text={null} onClose={vi.fn()} />);
    const region = screen.getByRole('status');
    expect(region.textContent).toBe('');
    rerender(<FocusToast text="Sessão encerrada." onClose={vi.fn()} />);
    expect(screen.getByRole('status')).toBe(region);
    expect(region.textContent).toContain('Sessão encerrada.');
  });
});
