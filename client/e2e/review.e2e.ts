import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const ivo = { name: 'Ivo Cardoso', email: `ivo-${run}@example.com`, password: 'revisao-espacada-4' };
const LESSON_WAIT_MS = 90_000;
const DAY_SECONDS = 86_400;

interface Question {
  prompt: string;
  options: string[];
  answer_index: number;
}

let context: BrowserContext;
let page: Page;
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

const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);
const session = () => page.getByLabel('REVISÃO ESPAÇADA', { exact: true });

/** A track whose first lesson is written and answered through the API, every answer wrong. */
async function answerALessonWrong(): Promise<Question[]> {
  const userId = await page.evaluate(
    () => (JSON.parse(localStorage.getItem('notes_user') ?? '{}') as { user_id: string }).user_id,
  );
  const track = await serverCall<{ id: string }>(`/study/tracks/${userId}`, 'POST', {
    title: 'Potências',
    topic: 'Potências de expoente natural e suas propriedades',
  });
  await serverCall(`/study/tracks/by-id/${track.id}/lesson-generation`, 'POST', { idempotency_key: `review-${run}` });
  let lesson: { id: string; questions: Question[] } | null = null;
  const deadline = Date.now() + LESSON_WAIT_MS;
  while (lesson === null && Date.now() < deadline) {
    const response = await fetch(`${api}/study/tracks/by-id/${track.id}/pending`, {
      headers: { Authorization: `Bearer ${token}` },
    });
    if (response.ok) lesson = await response.json();
    else await new Promise((resolve) => setTimeout(resolve, 500));
  }
  expect(lesson, 'the first lesson').not.toBeNull();
  const wrong = lesson!.questions.map((question) => (question.answer_index + 1) % question.options.length);
  await serverCall(`/study/lessons/${lesson!.id}/answer`, 'POST', { answers: wrong, study_seconds: 120 });
  return lesson!.questions;
}

beforeAll(async () => {
  ({ context, page } = await openAppPage(false, { firstRun: 'keep' }));
  await page.setViewportSize({ width: 1400, height: 1000 });
});

afterAll(async () => {
  if (token !== '') await serverCall('/_test/clock', 'POST', { reset: true });
  await context?.close();
});

describe('spaced review', { timeout: 240_000 }, () => {
  it("brings a lesson's wrong answers back the next day and tells when each comes back", async () => {
    await signUpThroughLogin(page, appOrigin, ivo);
    // The first-run step offers a track of its own; this journey writes one through the API.
    const firstRun = page.getByRole('dialog', { name: 'Você foi escolhido comvocê.' });
    await firstRun.getByRole('button', { name: 'Pular' }).click();
    await firstRun.waitFor({ state: 'detached' });
    const login = await fetch(`${api}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: ivo.email, password: ivo.password }),
    });
    token = ((await login.json()) as { token: string }).token;
    const questions = await answerALessonWrong();
    const count = questions.length;

    // The same day nothing is due yet; the items wait in memory.
    await goTo('study/revisao');
    await page.getByText('Nada a revisar hoje.').waitFor();
    await page.getByText(`${count} item(ns) na sua memória de longo prazo`, { exact: false }).waitFor();

    await serverCall('/_test/clock', 'POST', { advance_seconds: DAY_SECONDS });
    const due: { items: { id: string; payload: { prompt: string; options: string[] } }[] }[] = [];
    page.on('response', async (response) => {
      if (new URL(response.url()).pathname.endsWith('/study/review/due')) due.push(await response.json());
    });
    await goTo('study');
    await goTo('study/revisao');
    await session().getByText(`1 / ${count}`).waitFor();
    expect(due.at(-1)!.items).toHaveLength(count);
    await session().getByText('restam 30 de pontos de revisão hoje', { exact: false }).waitFor();

    // The first recalled this time: "Bom" brings a new item back in 3 days.
    // The local writer may ask several questions in the same words: the options tell them apart.
    const questionOf = (index: number) => {
      const { prompt, options } = due.at(-1)!.items[index]!.payload;
      return questions.find((q) => q.prompt === prompt && JSON.stringify(q.options) === JSON.stringify(options))!;
    };
    const first = questionOf(0);
    await session().locator('.review-option').nth(first.answer_index).click();
    await session().getByText('Recuperado').waitFor();
    await session().getByText('Corrigido pelo servidor. Próxima revisão deste item em 3 dias.').waitFor();
    await page.screenshot({ path: `${screenshots}review-quiz-corrected.png`, fullPage: true });
    await session().getByRole('button', { name: 'Próximo' }).click();

    // The second missed again: back tomorrow.
    await session().getByText(`2 / ${count}`).waitFor();
    const second = questionOf(1);
    await session().locator('.review-option').nth((second.answer_index + 1) % second.options.length).click();
    await session().getByText('Escapou').waitFor();
    await session().getByText('Corrigido pelo servidor. Próxima revisão deste item amanhã.').waitFor();
    await session().getByRole('button', { name: 'Próximo' }).click();

    for (let index = 2; index < count; index += 1) {
      await session().locator('.review-option').nth(questionOf(index).answer_index).click();
      await session().getByRole('button', { name: 'Próximo' }).click();
    }
    await page.getByText('Sessão encerrada.').waitFor();
    const percent = Math.round(((count - 1) / count) * 100);
    await page.getByText(`${count} item(ns) revisado(s) · ${percent}% recuperado(s) · +${count} pontos`).waitFor();
    await page.screenshot({ path: `${screenshots}review-session-over.png`, fullPage: true });

    // Asked again the same day, the graded items are not due.
    await page.getByRole('button', { name: 'Buscar mais' }).click();
    await page.getByText('Nada a revisar hoje.').waitFor();
  });
});
