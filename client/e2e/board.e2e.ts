import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const rui = { name: 'Rui Tavares', email: `rui-${run}@example.com`, password: 'quadro-de-tarefas-7' };

let context: BrowserContext;
let page: Page;
let problems: string[];
/** A second session of the same account, for arranging data the board only shows. */
let token = '';

async function serverCall(path: string, method: string, body?: unknown): Promise<unknown> {
  const response = await fetch(`${api}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(response.ok, `${method} ${path} answered ${response.status}`).toBe(true);
  return response.status === 204 ? null : response.json();
}

const column = (name: string) => page.getByRole('region', { name: `Coluna ${name}` });
const titlesIn = (name: string) => column(name).locator('.board-card-title').allTextContents();
const energy = async () => Number(/Energia (\d+)/.exec((await page.locator('.board-energy').textContent()) ?? '')?.[1]);
const cardId = (title: string) =>
  page.locator('[data-board-card]', { hasText: title }).first().getAttribute('data-board-card');

async function createCard(columnName: string, title: string, difficulty: number): Promise<void> {
  await column(columnName).getByRole('button', { name: /Card/ }).click();
  await column(columnName).getByRole('button', { name: String(difficulty), exact: true }).click();
  await page.getByPlaceholder('Título da tarefa…').fill(title);
  await page.getByPlaceholder('Título da tarefa…').press('Enter');
  await column(columnName).locator('.board-card-title', { hasText: title }).waitFor();
}

async function sync(): Promise<void> {
  await page.getByRole('button', { name: /Sincronizar/ }).click();
  await expect.poll(() => page.getByRole('button', { name: /Sincronizar/ }).isEnabled()).toBe(true);
}

async function useTheme(theme: string): Promise<void> {
  await page.evaluate((id) => localStorage.setItem('qv:theme-v1', id), theme);
  await page.reload();
  await column('To Do').waitFor();
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 900 });
  // The board is what is under test; a still scene keeps the shared test machine responsive.
  await page.emulateMedia({ reducedMotion: 'reduce' });
});

afterAll(async () => {
  await context?.close();
});

describe('the board', () => {
  it('opens empty for a new account, with the energy known', async () => {
    await signUpThroughLogin(page, appOrigin, rui);
    const login = await fetch(`${api}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: rui.email, password: rui.password }),
    });
    token = ((await login.json()) as { token: string }).token;

    await page.keyboard.press('3');
    await column('Done').waitFor();
    await page.locator('.board-energy').waitFor();
    expect(await column('To Do').getByText('vazio').count()).toBe(1);
    await page.screenshot({ path: `${screenshots}board-empty-noturno.png` });
    expect(problems).toEqual([]);
  });

  it('spends energy by the cost table when cards are created', async () => {
    const before = await energy();
    await createCard('To Do', 'Relatório mensal', 3);
    await expect.poll(energy).toBe(before - 13);
    await createCard('To Do', 'Ligar para o banco', 1);
    await expect.poll(energy).toBe(before - 13 - 5);
    await createCard('Doing', '<script>alert(1)</script> revisar', 2);
    await expect.poll(energy).toBe(before - 13 - 5 - 8);
    expect(await titlesIn('To Do')).toEqual(['Ligar para o banco', 'Relatório mensal']);
    expect(await titlesIn('Doing')).toEqual(['<script>alert(1)</script> revisar']);
  });

  it('moves a card by keyboard to Done, keeping the focus on it', async () => {
    const handle = page.getByRole('button', { name: 'Mover Relatório mensal' });
    await handle.focus();
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => titlesIn('Doing')).toContain('Relatório mensal');
    await expect.poll(() => page.locator('.board-toast').textContent()).toContain('“Relatório mensal” movida para Doing.');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
      'Mover Relatório mensal',
    );
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => titlesIn('Done')).toEqual(['Relatório mensal']);
    await sync();
    expect(await titlesIn('Done')).toEqual(['Relatório mensal']);
    expect(await column('Done').locator('.board-due, .board-card-title.is-done').count()).toBeGreaterThan(0);
  });

  it('moves a card from its menu', async () => {
    await page.getByRole('button', { name: 'Mover Ligar para o banco' }).click();
    await page.getByRole('group', { name: 'Mover para coluna' }).screenshot({ path: `${screenshots}board-card-menu-crop.png` });
    await page.screenshot({ path: `${screenshots}board-card-menu-noturno.png` });
    await page.getByRole('button', { name: 'Mover para Doing' }).click();
    await expect.poll(() => titlesIn('Doing')).toContain('Ligar para o banco');
  });

  it('filters by label, search and overdue', async () => {
    const ligar = await cardId('Ligar para o banco');
    const script = await cardId('revisar');
    await serverCall(`/board/cards/${ligar}/labels`, 'POST', { name: 'financeiro' });
    await serverCall(`/board/cards/${script}/labels`, 'POST', { name: 'financeiro' });
    await serverCall(`/board/cards/${script}/labels`, 'POST', { name: 'urgente' });
    await serverCall(`/board/cards/${ligar}`, 'PATCH', { due: '2020-01-02' });
    await sync();

    await expect
      .poll(() => page.locator('.board-chips .board-chip').allTextContents())
      .toEqual(['Todos 3', 'financeiro 2', 'urgente 1']);
    await page.getByRole('button', { name: 'urgente 1' }).click();
    expect(await titlesIn('Doing')).toEqual(['<script>alert(1)</script> revisar']);
    await page.getByRole('button', { name: 'urgente 1' }).click();

    await page.getByPlaceholder('Buscar tarefa…').fill('  BANCO ');
    expect(await titlesIn('Doing')).toEqual(['Ligar para o banco']);
    await page.getByRole('button', { name: 'Limpar busca' }).click();

    await page.getByRole('button', { name: '1 vencido' }).click();
    expect(await titlesIn('Doing')).toEqual(['Ligar para o banco']);
    expect(await titlesIn('Done')).toEqual([]);
    await page.getByRole('button', { name: '1 vencido' }).click();
    await page.screenshot({ path: `${screenshots}board-full-noturno.png` });
    expect(await page.locator('script', { hasText: 'alert(1)' }).count()).toBe(0);
  });

  it('moves a card by pointer drag, then sets a deadline and moves it in bulk', async () => {
    const face = column('Doing').locator('[data-board-card]', { hasText: 'Ligar para o banco' });
    const from = (await face.boundingBox())!;
    const to = (await column('To Do').boundingBox())!;
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    for (let step = 1; step <= 8; step += 1) {
      await page.mouse.move(
        from.x + from.width / 2 + ((to.x + to.width / 2 - from.x - from.width / 2) * step) / 8,
        from.y + from.height / 2 + ((to.y + to.height / 2 - from.y - from.height / 2) * step) / 8,
      );
    }
    expect(await page.locator('.board-ghost').textContent()).toBe('Ligar para o banco');
    await page.mouse.up();
    await expect.poll(() => titlesIn('To Do')).toEqual(['Ligar para o banco']);
    expect(await page.locator('.board-ghost').count()).toBe(0);

    await page.getByRole('button', { name: 'Ações em massa' }).click();
    await page.getByRole('button', { name: 'Selecionar Ligar para o banco' }).click();
    await page.getByLabel('Data do prazo').fill('2030-05-10');
    await page.getByRole('toolbar').getByRole('button', { name: 'Prazo', exact: true }).click();
    await expect.poll(() => page.locator('.board-toast').textContent()).toContain('1 tarefa(s) atualizados.');
    await expect.poll(() => column('To Do').locator('.board-due.due-future').count()).toBe(1);
    expect(await page.getByRole('button', { name: /vencido/ }).count()).toBe(0);

    await page.getByRole('button', { name: 'Selecionar Ligar para o banco' }).click();
    await page.getByRole('toolbar').getByRole('button', { name: 'Doing', exact: true }).click();
    await expect.poll(() => titlesIn('Doing')).toContain('Ligar para o banco');
    await page.getByRole('button', { name: 'Sair da seleção' }).click();
    expect(problems).toEqual([]);
  });

  it('archives a selection in bulk mode', async () => {
    await page.getByRole('button', { name: 'Ações em massa' }).click();
    await column('Doing').getByRole('button', { name: 'todos' }).click();
    await page.getByRole('toolbar').getByText('2 tarefas').waitFor();
    await page.screenshot({ path: `${screenshots}board-bulk-noturno.png` });
    await page.getByRole('toolbar').getByRole('button', { name: /Arquivar/ }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Confirmar' }).click();
    await expect.poll(() => page.locator('.board-toast').textContent()).toContain('2 tarefa(s) atualizados.');
    await expect.poll(() => titlesIn('Doing')).toEqual([]);
    await page.getByRole('button', { name: 'Sair da seleção' }).click();
    expect(await titlesIn('Done')).toEqual(['Relatório mensal']);
  });

  it('looks right in the light and high-contrast themes', async () => {
    await useTheme('calmo');
    await page.screenshot({ path: `${screenshots}board-full-calmo.png` });
    await page.getByRole('button', { name: 'Ações em massa' }).click();
    await column('Done').getByRole('button', { name: 'todos' }).click();
    await page.screenshot({ path: `${screenshots}board-bulk-calmo.png` });
    await page.getByRole('button', { name: 'Sair da seleção' }).click();
    await page.getByRole('button', { name: 'Mover Relatório mensal' }).focus();
    await page.keyboard.press('Enter');
    await page.screenshot({ path: `${screenshots}board-card-menu-calmo.png` });
    await useTheme('contraste');
    await page.screenshot({ path: `${screenshots}board-full-contraste.png` });
    expect(problems).toEqual([]);
  });
});
