import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';
import { FOCUS_WINDOW_QUERY } from './hostStandIn.ts';
import type { HostStandIn } from './hostStandIn.ts';

const appOrigin = inject('appOrigin');
const apiOrigin = inject('apiOrigin');
const run = Date.now().toString(36);
const SESSION_KEY = 'cacada_ativa_v1';
const MINUTE = 60_000;
/** Signing up and the hub's first flight take a while on a loaded machine with software rendering. */
const SLOW_TEST_MS = 150_000;

const bea = { name: 'Bea Lins', email: `bea-${run}@example.com`, password: 'relogio-de-areia-77' };

let context: BrowserContext;
let host: HostStandIn;
let page: Page;
let problems: string[];
let cardId: string;

interface StoredSession {
  cardId: string;
  startedAt: number;
  plannedMinutes: number;
  sessionId: string;
}

/** Calls tevra-server as the signed-in user, with the token the vault holds. */
async function callApi<T>(path: string, method = 'GET', body?: unknown): Promise<T> {
  const { token } = JSON.parse(host.vault ?? '{}') as { token: string };
  const response = await fetch(`${apiOrigin}/api/v1${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${await response.text()}`);
  return (response.status === 204 ? null : await response.json()) as T;
}

/** Moves tevra-server's clock on, as the minutes a test pretends have passed. */
const moveServerClock = (minutes: number) =>
  callApi('/_test/clock', 'POST', { advance_seconds: minutes * 60 });

const storedSession = () =>
  page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null') as StoredSession | null, SESSION_KEY);
const lastCall = (command: string) => host.calls.filter((call) => call.command === command).at(-1)?.args;
const pill = () => page.getByTitle('Sessão de foco em curso: abrir o painel');
const toast = () => page.locator('.focus-toast');

async function cardMinutes(): Promise<number> {
  const board = await callApi<{ columns: { cards: { id: string; minutes: number }[] }[] }>('/board');
  return board.columns.flatMap((column) => column.cards).find((card) => card.id === cardId)!.minutes;
}

beforeAll(async () => {
  ({ context, host, page, problems } = await openAppPage());
  host.notificationPermission = 'granted';
});

afterAll(async () => {
  if (host) await callApi('/_test/clock', 'POST', { reset: true });
  await context?.close();
});

describe('a focus session on a board card', () => {
  it('starts from the task list on the board, with the widget opened and the alert set', async () => {
    await signUpThroughLogin(page, appOrigin, bea);

    const created = await callApi<{ card: { id: string } }>('/board/cards', 'POST', { title: 'Revisar contrato', difficulty: 5 });
    cardId = created.card.id;
    await callApi(`/board/cards/${cardId}`, 'PATCH', { desc: 'Minuta em https://exemplo.org/minuta.' });

    await page.evaluate(() => (window.location.hash = '/board'));
    await page.getByRole('button', { name: 'Caçar' }).click();
    const dialog = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await dialog.getByText('1 tarefas: escolha uma para começar').waitFor();
    await dialog.getByText('5 pts').waitFor();
    await page.screenshot({ path: `${screenshots}focus-task-list.png` });

    await dialog.getByRole('button', { name: /Revisar contrato/ }).click();
    await dialog.getByRole('button', { name: '5′ Começar' }).click();
    await page.screenshot({ path: `${screenshots}focus-start-dialog.png` });
    await dialog.getByRole('button', { name: /Só o cronômetro/ }).click();

    await pill().waitFor();
    await expect.poll(() => toast().textContent()).toContain('Sessão de foco de 5min iniciada: o cronômetro corre no topo.');
    const session = await storedSession();
    expect(session).toMatchObject({ cardId, plannedMinutes: 5 });
    expect(lastCall('set_focus_widget')).toEqual({ active: true });
    expect(lastCall('schedule_focus')).toEqual({ deadline: session!.startedAt + 5 * MINUTE });
    await page.locator('.topbar').screenshot({ path: `${screenshots}focus-hud-pill.png` });
    expect(problems).toEqual([]);
  }, SLOW_TEST_MS);

  it('survives a reload and logs its minutes on the card once, however often the log is sent', async () => {
    const before = (await storedSession())!;
    await page.evaluate(
      ({ key, session }) => localStorage.setItem(key, JSON.stringify({ ...session, startedAt: session.startedAt - 3 * 60_000 })),
      { key: SESSION_KEY, session: before },
    );
    await moveServerClock(3);
    await page.reload();
    await pill().waitFor();
    expect((await storedSession())?.sessionId).toBe(before.sessionId);
    expect(lastCall('set_focus_widget')).toEqual({ active: true });

    await pill().click();
    const panel = page.getByRole('dialog', { name: 'Sessão de foco' });
    await panel.getByText('Plano: 5min · Decorrido: 3min').waitFor();
    await panel.getByText('[ FOCO EM CURSO ]').waitFor();
    await page.screenshot({ path: `${screenshots}focus-running-panel.png` });

    await panel.getByRole('button', { name: 'Registrar tempo' }).click();
    const question = page.getByRole('dialog', { name: 'Confirmar' });
    await question.getByText('Selado: +3min registrados na tarefa. Concluir a tarefa também (mover para Done)?').waitFor();
    await question.getByRole('button', { name: 'Cancelar' }).click();
    await expect.poll(() => toast().textContent()).toContain('Sessão de foco encerrada. +3min registrados na tarefa.');
    expect(await storedSession()).toBeNull();
    expect(await pill().count()).toBe(0);
    expect(lastCall('set_focus_widget')).toEqual({ active: false });
    expect(lastCall('schedule_focus')).toEqual({ deadline: null });
    expect(await cardMinutes()).toBe(3);

    const replay = await callApi<{ duplicate: boolean }>('/game/pomodoro/complete', 'POST', {
      card_id: cardId,
      logged_minutes: 3,
      move_to_done: false,
      session_id: before.sessionId,
    });
    expect(replay.duplicate).toBe(true);
    expect(await cardMinutes()).toBe(3);

    await page.getByRole('button', { name: 'Caçar' }).click();
    const dialog = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await dialog.getByText('3min', { exact: true }).waitFor();
    await page.keyboard.press('Escape');
    expect(problems).toEqual([]);
  }, SLOW_TEST_MS);

  it('shows in the widget window, which follows the main window and whose seal reaches it', async () => {
    await page.getByRole('button', { name: 'Iniciar Sessão de foco' }).first().click();
    const dialog = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await dialog.getByRole('button', { name: /Só o cronômetro/ }).click();
    await pill().waitFor();

    const widget = await context.newPage();
    await widget.setViewportSize({ width: 460, height: 64 });
    await widget.goto(`${appOrigin}/?${FOCUS_WINDOW_QUERY}`);
    const bar = widget.getByRole('status');
    await expect.poll(() => bar.getAttribute('aria-label')).toMatch(/^Sessão de foco: Revisar contrato, (20:00|19:5\d)$/);
    await widget.screenshot({ path: `${screenshots}focus-widget.png`, omitBackground: true });

    await widget.evaluate((key) => {
      const session = JSON.parse(localStorage.getItem(key)!) as { startedAt: number };
      localStorage.setItem(key, JSON.stringify({ ...session, startedAt: session.startedAt - 25 * 60_000 }));
    }, SESSION_KEY);
    await moveServerClock(25);
    await widget.getByText('EXPIROU').waitFor();
    await expect.poll(() => bar.getAttribute('aria-label')).toMatch(/^Sessão de foco: Revisar contrato, \+05:0\d$/);
    await expect.poll(() => pill().getAttribute('class')).toBe('hunt-pill is-over');
    await widget.screenshot({ path: `${screenshots}focus-widget-expired.png`, omitBackground: true });

    await widget.getByTitle('Registrar o tempo desta sessão na tarefa').click();
    const question = page.getByRole('dialog', { name: 'Confirmar' });
    await question.getByText('Selado: +25min registrados na tarefa. Concluir a tarefa também (mover para Done)?').waitFor();
    await question.getByRole('button', { name: 'Cancelar' }).click();
    await expect.poll(() => bar.getAttribute('aria-label')).toBe('Sem sessão de foco');
    await widget.screenshot({ path: `${screenshots}focus-widget-idle.png`, omitBackground: true });

    expect(await cardMinutes()).toBe(28);

    await widget.getByRole('button', { name: 'Fechar' }).click();
    await expect.poll(() => widget.isClosed()).toBe(true);
    expect(problems).toEqual([]);
  }, SLOW_TEST_MS);
});
