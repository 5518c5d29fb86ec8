import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const ana = { name: 'Ana Prado', email: `ana-${run}@example.com`, password: 'editor-de-cartoes-4' };

let context: BrowserContext;
let page: Page;
let problems: string[];
/** A second session of the same account, for arranging data and reading what the server holds. */
let token = '';

async function serverCall<T>(path: string, method = 'GET', body?: unknown): Promise<T> {
  const response = await fetch(`${api}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(response.ok, `${method} ${path} answered ${response.status}`).toBe(true);
  return (response.status === 204 ? null : await response.json()) as T;
}

interface ServerCard {
  id: string;
  title: string;
  difficulty?: number | null;
  desc?: string;
  due?: string | null;
  labels?: { id: string; name: string }[];
}

async function serverCard(title: string): Promise<ServerCard | undefined> {
  const board = await serverCall<{ columns: { cards: ServerCard[] }[] }>('/board');
  return board.columns.flatMap((column) => column.cards).find((card) => card.title === title);
}

const column = (name: string) => page.getByRole('region', { name: `Coluna ${name}` });
const face = (title: string) => page.locator('[data-board-card]', { hasText: title }).first();
const editor = () => page.getByRole('dialog');
const titleField = () => editor().getByRole('textbox', { name: 'Título' });
const chips = () => editor().locator('.card-editor-chip').allTextContents();

async function openEditorOn(title: string): Promise<void> {
  await face(title).locator('.board-card-title').click();
  await editor().waitFor();
}

async function useTheme(theme: string): Promise<void> {
  await page.evaluate((id) => localStorage.setItem('qv:theme-v1', id), theme);
  await page.reload();
  await column('To Do').waitFor();
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 900 });
  // The editor is under test; a still scene keeps the shared test machine responsive.
  await page.emulateMedia({ reducedMotion: 'reduce' });
});

afterAll(async () => {
  await context?.close();
});

describe('the card editor', () => {
  it('opens on a card of the board with its values', async () => {
    await signUpThroughLogin(page, appOrigin, ana);
    const login = await fetch(`${api}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: ana.email, password: ana.password }),
    });
    token = ((await login.json()) as { token: string }).token;

    const created = await serverCall<{ card: ServerCard }>('/board/cards', 'POST', {
      title: 'Resumo do artigo',
      difficulty: 3,
      list: 'To Do',
    });
    await serverCall(`/board/cards/${created.card.id}/labels`, 'POST', { name: 'leitura' });
    const other = await serverCall<{ card: ServerCard }>('/board/cards', 'POST', { title: 'Outra', difficulty: 1, list: 'Doing' });
    await serverCall(`/board/cards/${other.card.id}/labels`, 'POST', { name: 'Reunião' });

    await page.keyboard.press('3');
    await face('Resumo do artigo').waitFor();
    await openEditorOn('Resumo do artigo');
    expect(await titleField().inputValue()).toBe('Resumo do artigo');
    expect(await editor().getByRole('button', { name: '3', exact: true }).getAttribute('aria-pressed')).toBe('true');
    expect(await chips()).toEqual(['leitura×']);
    expect(await editor().getByRole('textbox', { name: 'Descrição' }).inputValue()).toBe('');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Título');
  });

  it('saves title, difficulty, deadline, labels and description, and the board shows them', async () => {
    await titleField().fill('Resumo do artigo de redes');
    await editor().getByRole('button', { name: '8', exact: true }).click();
    await editor().getByLabel('Deadline').fill('2030-06-15');

    const picker = editor().getByRole('combobox', { name: 'Buscar ou criar etiqueta' });
    await picker.fill('reuniao');
    expect(await editor().getByRole('option').allTextContents()).toEqual(['Reunião']);
    await picker.press('Enter');
    await expect.poll(chips).toEqual(['leitura×', 'Reunião×']);
    await picker.fill('prova');
    await editor().getByRole('option', { name: 'Criar “prova”' }).click();
    await expect.poll(chips).toEqual(['leitura×', 'Reunião×', 'prova×']);
    await editor().getByRole('button', { name: 'Remover label leitura' }).click();
    await expect.poll(chips).toEqual(['Reunião×', 'prova×']);

    await editor().getByRole('textbox', { name: 'Descrição' }).fill('Ler **a seção 2** e anotar <b>dúvidas</b>');
    await editor().getByRole('button', { name: 'Visualizar' }).click();
    expect(await editor().locator('.card-editor-preview strong').textContent()).toBe('a seção 2');
    expect(await editor().locator('.card-editor-preview b').count()).toBe(0);
    await page.screenshot({ path: `${screenshots}card-editor-noturno.png` });

    await editor().getByRole('button', { name: /Salvar/ }).click();
    await editor().waitFor({ state: 'detached' });
    const shown = face('Resumo do artigo de redes');
    await shown.waitFor();
    expect(await shown.locator('.board-difficulty').textContent()).toBe('8');
    expect(await shown.locator('.board-label').allTextContents()).toEqual(['Reunião', 'prova']);
    expect(await shown.locator('.board-due').count()).toBe(1);

    const saved = await serverCard('Resumo do artigo de redes');
    expect(saved).toMatchObject({ difficulty: 8, desc: 'Ler **a seção 2** e anotar <b>dúvidas</b>' });
    expect(new Date(saved!.due!).toISOString()).toBe('2030-06-16T02:59:00.000Z');
    expect(saved!.labels!.map((label) => label.name).sort()).toEqual(['Reunião', 'prova']);
    expect(problems).toEqual([]);
  });

  it("shows the saved values after a reload, closes on Escape and gives the focus back to the card's title", async () => {
    await page.reload();
    await face('Resumo do artigo de redes').waitFor();
    await openEditorOn('Resumo do artigo de redes');
    expect(await titleField().inputValue()).toBe('Resumo do artigo de redes');
    expect(await editor().getByRole('button', { name: '8', exact: true }).getAttribute('aria-pressed')).toBe('true');
    expect(await editor().getByLabel('Deadline').inputValue()).toBe('2030-06-15');
    expect(await chips()).toEqual(['Reunião×', 'prova×']);
    expect(await editor().locator('.card-editor-preview strong').textContent()).toBe('a seção 2');

    await page.keyboard.press('Escape');
    await editor().waitFor({ state: 'detached' });
    const title = face('Resumo do artigo de redes').locator('.board-card-title');
    expect(await title.evaluate((element) => element === document.activeElement)).toBe(true);
  });

  it('clears the deadline and leaves the other fields as they were', async () => {
    await openEditorOn('Resumo do artigo de redes');
    await editor().getByRole('button', { name: 'limpar' }).click();
    await editor().getByRole('button', { name: /Salvar/ }).click();
    await editor().waitFor({ state: 'detached' });
    await expect.poll(() => face('Resumo do artigo de redes').locator('.board-due').count()).toBe(0);
    const saved = await serverCard('Resumo do artigo de redes');
    expect(saved).toMatchObject({ difficulty: 8, due: null, desc: 'Ler **a seção 2** e anotar <b>dúvidas</b>' });
  });

  it('shows a save refused as invalid beside the field the server names, and keeps the edits', async () => {
    const tooLong = 'Título comprido '.repeat(40);
    await openEditorOn('Resumo do artigo de redes');
    await titleField().fill(tooLong);
    await editor().getByRole('button', { name: /Salvar/ }).click();
    const issue = editor().getByRole('alert');
    await issue.waitFor();
    expect(await issue.textContent()).toBe('O título pode ter até 500 caracteres.');
    expect(await titleField().getAttribute('aria-invalid')).toBe('true');
    expect(await titleField().getAttribute('aria-describedby')).toBe(await issue.getAttribute('id'));
    expect(await page.getByRole('dialog').filter({ hasText: 'Falha ao salvar:' }).count()).toBe(0);
    await page.screenshot({ path: `${screenshots}card-editor-save-refused-noturno.png` });
    expect(await titleField().inputValue()).toBe(tooLong);
    expect(await editor().getByRole('button', { name: /Salvar/ }).isEnabled()).toBe(true);

    await titleField().fill('Resumo do artigo de redes');
    expect(await editor().getByRole('alert').count()).toBe(0);
    await editor().getByRole('button', { name: 'Fechar' }).click();
    await editor().waitFor({ state: 'detached' });
    expect((await serverCard('Resumo do artigo de redes'))?.title).toBe('Resumo do artigo de redes');
  });

  it('hands completion, a focus session and archiving to the board', async () => {
    for (const title of ['Card para concluir', 'Card para focar', 'Card para arquivar']) {
      await serverCall('/board/cards', 'POST', { title, difficulty: 1, list: 'To Do' });
    }
    await page.getByRole('button', { name: /Sincronizar/ }).click();
    await face('Card para arquivar').waitFor();

    await openEditorOn('Card para concluir');
    await editor().getByRole('button', { name: /Concluir/ }).click();
    await column('Done').locator('.board-card-title', { hasText: 'Card para concluir' }).waitFor();
    await expect.poll(() => page.locator('.board-toast').textContent()).toContain(
      '"Card para concluir" concluído: recompensas a caminho.',
    );

    await openEditorOn('Card para focar');
    await editor().getByRole('button', { name: /Sessão de foco/ }).click();
    const start = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await start.getByText('Card para focar').waitFor();
    expect(await page.locator('.card-editor').count()).toBe(0);
    await page.keyboard.press('Escape');
    await start.waitFor({ state: 'detached' });

    await openEditorOn('Card para arquivar');
    await editor().getByRole('button', { name: /Arquivar/ }).click();
    const confirm = page.getByRole('dialog').filter({ hasText: 'O tarefa sai do board mas continua no Trello.' });
    await confirm.getByRole('button', { name: 'Arquivar', exact: true }).click();
    await face('Card para arquivar').waitFor({ state: 'detached' });
    expect(await page.locator('.card-editor').count()).toBe(0);
    expect(await serverCard('Card para arquivar')).toBeUndefined();
    expect(problems).toEqual([]);
  });

  // Each theme reloads the whole hub, which is slow on the shared test machine.
  it.each(['calmo', 'contraste'])(
    'reads right in the %s theme, the label list open',
    async (theme) => {
      await useTheme(theme);
      await openEditorOn('Resumo do artigo de redes');
      await editor().getByRole('combobox', { name: 'Buscar ou criar etiqueta' }).fill('e');
      await editor().getByRole('option', { name: 'leitura' }).waitFor();
      await page.screenshot({ path: `${screenshots}card-editor-${theme}.png` });
      await page.keyboard.press('Escape');
      expect(await editor().count()).toBe(1);
      await page.keyboard.press('Escape');
      await editor().waitFor({ state: 'detached' });
      expect(problems).toEqual([]);
    },
    150_000,
  );
});
