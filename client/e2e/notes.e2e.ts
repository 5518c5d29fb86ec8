import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const eva = { name: 'Eva Prado', email: `eva-${run}@example.com`, password: 'anotacoes-da-eva-9' };

let context: BrowserContext;
let page: Page;
let problems: string[];

const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);
const shownTitles = () => page.locator('.note-card-title').allTextContents();
const search = () => page.getByRole('searchbox');

async function writeNote(title: string, content: string, tags: string): Promise<void> {
  await page.getByRole('button', { name: '+ Nova nota' }).click();
  await page.getByPlaceholder('Título').fill(title);
  await page.getByPlaceholder('Conteúdo da nota…').fill(content);
  await page.getByPlaceholder('Tags (separadas por vírgula)').fill(tags);
  await page.getByRole('button', { name: 'Salvar' }).click();
  await page.locator('.note-card-title', { hasText: title }).waitFor();
  // A saved note hides the composer until it is asked for again.
  await page.locator('.note-composer-collapsed').waitFor({ state: 'detached' });
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 900 });
});

afterAll(async () => {
  await context?.close();
});

describe('notes', { timeout: 180_000 }, () => {
  it('writes notes with accents and finds them without accents and by prefix', async () => {
    await signUpThroughLogin(page, appOrigin, eva);
    await goTo('notes');
    await page.getByText('Nenhum registro nas anotações.').waitFor();

    await writeNote('Plano de ação', 'Revisar a ação corretiva com a equipe.', 'trabalho, urgente');
    await writeNote('Viagem', 'Voo para São Paulo na sexta-feira.', 'pessoal');
    await writeNote('Cálculo', 'Uma função contínua em cada ponto do domínio.', 'estudo, trabalho');

    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.keyboard.press('/');
    await expect.poll(() => search().evaluate((field) => field === document.activeElement)).toBe(true);

    for (const [typed, expected] of [
      ['acao', ['Plano de ação']],
      ['Sao Paulo', ['Viagem']],
      ['fun', ['Cálculo']],
    ] as const) {
      await search().fill(typed);
      await expect.poll(shownTitles).toEqual(expected);
    }
    await page.getByRole('button', { name: 'Limpar busca' }).click();
    await expect.poll(async () => (await shownTitles()).length).toBe(3);
  });

  it('filters by tag with its count, and shows a pinned note first', async () => {
    await page.getByRole('button', { name: '#trabalho 2' }).click();
    await expect.poll(async () => (await shownTitles()).sort()).toEqual(['Cálculo', 'Plano de ação']);
    await page.getByRole('button', { name: '#trabalho 2' }).click();
    await expect.poll(async () => (await shownTitles()).length).toBe(3);

    const card = page.locator('.note-card', { hasText: 'Viagem' });
    await card.hover();
    await card.getByRole('button', { name: 'Fixar' }).click();
    await expect.poll(async () => (await shownTitles())[0]).toBe('Viagem');
    await page.mouse.move(0, 0);
    await page.screenshot({ path: `${screenshots}notes-list.png` });
  });

  it('shows the stored copy of a search with the stale banner when the server cannot be reached', async () => {
    await search().fill('acao');
    await expect.poll(shownTitles).toEqual(['Plano de ação']);
    await search().fill('');
    await expect.poll(async () => (await shownTitles()).length).toBe(3);

    await page.route('**/api/v1/notes**', (route) => route.abort('connectionrefused'));
    await search().fill('acao');
    await page.locator('.stale-banner').waitFor();
    await expect.poll(shownTitles).toEqual(['Plano de ação']);
    await page.screenshot({ path: `${screenshots}notes-stale.png` });
    await page.unroute('**/api/v1/notes**');
    expect(problems.filter((problem) => !problem.includes('/api/v1/notes'))).toEqual([]);
  });
});
