import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const ivo = { name: 'Ivo Ramos', email: `ivo-${run}@example.com`, password: 'rotinas-do-ivo-7' };
const DAY_SECONDS = 86_400;

let context: BrowserContext;
let page: Page;
let problems: string[];
/** A second session of the same account, for the board moves the routine's days need. */
let token = '';
let userId = '';

async function serverCall<T>(path: string, method = 'GET', body?: unknown): Promise<T> {
  const response = await fetch(`${api}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(response.ok, `${method} ${path} answered ${response.status}`).toBe(true);
  return (response.status === 204 ? null : await response.json()) as T;
}

interface BoardCard {
  id: string;
  title: string;
}

/** Finishes today's card of the routine, as the user would on the board. */
async function keepToday(cardTitle: string): Promise<void> {
  await serverCall(`/game/recurring/${userId}`);
  const board = await serverCall<{ columns: { name: string; cards: BoardCard[] }[] }>('/board');
  const card = board.columns
    .filter((column) => column.name !== 'Done')
    .flatMap((column) => column.cards)
    .find((item) => item.title === cardTitle);
  expect(card, `today's card "${cardTitle}"`).toBeTruthy();
  await serverCall(`/board/cards/${card?.id ?? ''}/move`, 'POST', { list: 'Done' });
}

const nextDay = () => serverCall('/_test/clock', 'POST', { advance_seconds: DAY_SECONDS });
const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage(false, { firstRun: 'keep' }));
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.emulateMedia({ reducedMotion: 'reduce' });
});

afterAll(async () => {
  if (token !== '') await serverCall('/_test/clock', 'POST', { reset: true });
  await context?.close();
});

describe('routines, journey and wishes', { timeout: 240_000 }, () => {
  it('passes the first-run step with a suggested topic and lands on the new track', async () => {
    await signUpThroughLogin(page, appOrigin, ivo);
    const dialog = page.getByRole('dialog', { name: 'Você foi escolhido comvocê.' });
    await dialog.waitFor();
    await dialog.getByRole('button', { name: 'React' }).click();
    await page.screenshot({ path: `${screenshots}onboarding-despertar.png` });
    await dialog.getByRole('button', { name: 'Criar minha trilha' }).click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => page.evaluate(() => window.location.hash)).toBe('#/study');
    await page.locator('text=React >> visible=true').first().waitFor();

    const login = await fetch(`${api}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: ivo.email, password: ivo.password }),
    });
    ({ token, user_id: userId } = (await login.json()) as { token: string; user_id: string });
    const tracks = await serverCall<{ title: string }[]>(`/study/tracks/${userId}`);
    expect(tracks.map((track) => track.title)).toEqual(['React']);
    expect(problems).toEqual([]);
  });

  it('generates a routine, refines it and approves it', async () => {
    // A Monday, so the weekday routine is due on the three days kept and the one missed.
    const clock = await serverCall<{ today: string }>('/_test/clock');
    const today = new Date(`${clock.today}T12:00:00Z`);
    const toMonday = (8 - today.getUTCDay()) % 7;
    await serverCall('/_test/clock', 'POST', { advance_seconds: toMonday * DAY_SECONDS });

    await goTo('routines');
    await page.getByRole('button', { name: 'Nova' }).click();
    await page.getByPlaceholder('Objetivo (ex: Estudar Python diariamente)').fill('Estudar Python');
    await page.getByPlaceholder('Contexto adicional (opcional)').fill('depois do trabalho');
    await page.getByRole('spinbutton').fill('30');
    await page.getByRole('button', { name: 'Gerar' }).click();
    await page.getByText('SUGESTÕES (3)').waitFor();
    const first = page.locator('.routine-card.is-suggestion').first();
    expect(await first.getByText('Todo dia').count()).toBe(1);

    await first.getByRole('button', { name: 'Dar feedback' }).click();
    await page.getByRole('dialog').getByRole('textbox').fill('menos dias, de manhã');
    await page.getByRole('dialog').getByRole('button', { name: 'Refinar' }).click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await first.getByText('Seg-Sex').waitFor();
    await first.getByRole('button', { name: 'Prática diária: Estudar Python' }).click();
    await first.getByText('De manhã: 25 minutos: Estudar Python').waitFor();
    await page.screenshot({ path: `${screenshots}routines-suggestions.png` });

    await first.getByRole('button', { name: 'Aprovar e criar' }).click();
    await expect.poll(() => page.getByText('SUGESTÕES (2)').count()).toBe(1);
    const quest = page.locator('.routine-card[data-quest]');
    await quest.getByText('Prática diária: Estudar Python').waitFor();
    await quest.getByText(/0\/\d+ dias · 0%/).waitFor();
  });

  it('keeps the routine three days, misses one, and shows it on the journey page', async () => {
    const card = 'Estudar Python · passo do dia';
    for (let day = 0; day < 3; day += 1) {
      await keepToday(card);
      if (day < 2) await nextDay();
    }
    await goTo('journey');
    await page.getByTestId('streak-card').getByText('3 dias').waitFor();
    await page.getByText('Dia da rotina cumprido: “Prática diária: Estudar Python”').first().waitFor();

    await nextDay(); // Thursday: its card is left undone
    await serverCall(`/game/recurring/${userId}`);
    await nextDay(); // Friday: Thursday was missed
    await serverCall(`/game/recurring/${userId}`);
    await page.reload();
    await page.getByText('CONSEQUÊNCIAS EM VIGOR').waitFor();
    await page.getByText('Dia sem atividade').waitFor();
    await page.getByTestId('streak-card').getByText('0 dias').waitFor();
    await page.screenshot({ path: `${screenshots}journey-penalty.png`, fullPage: true });

    await goTo('routines');
    await page.locator('.routine-card[data-quest]').getByText(/3\/\d+ dias/).waitFor();
    await page.screenshot({ path: `${screenshots}routines-progress.png`, fullPage: true });
  });

  it('plans a wish and shows its quests', async () => {
    await goTo('wishes');
    await page.getByText('Nenhum desejo registrado.').waitFor();
    await page.getByPlaceholder('Um desejo… ex: aprender japonês').fill('Aprender japonês');
    await page.getByRole('button', { name: 'Criar plano' }).click();
    const wish = page.locator('[data-wish]');
    await wish.getByText('Aprender japonês').first().waitFor();
    await wish.getByText('Prática diária: Aprender japonês').waitFor();
    await wish.getByText('Revisão: Aprender japonês').waitFor();
    await wish.getByText(/0% · janela 90d/).waitFor();
    await page.screenshot({ path: `${screenshots}wishes-plan.png`, fullPage: true });
    expect(problems).toEqual([]);
  });
});
