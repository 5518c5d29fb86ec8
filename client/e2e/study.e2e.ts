import type { BrowserContext, Page, Route } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';
import { textPdf } from './textPdf.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const lia = { name: 'Lia Monteiro', email: `lia-${run}@example.com`, password: 'funcoes-afins-9' };
const GENERATION_PATH = /\/study\/tracks\/by-id\/[^/]+\/lesson-generation$/;
const LESSON_WAIT_MS = 90_000;

const pdf = textPdf([
  [
    'Funções afins',
    'Uma função afim tem a forma f(x) = 2x + 3, com coeficiente angular 2 e coeficiente linear 3.',
    'O gráfico de uma função afim é uma reta que corta o eixo y no ponto (0, 3).',
  ],
  [
    'Tabela de valores da função afim',
    'f(0): 3',
    'f(1): 5',
    'f(2): 7',
    'f(3): 9',
    'Cada passo de 1 em x soma 2 ao valor da função: essa é a taxa de variação.',
  ],
  [
    'Zero da função afim',
    'O zero da função afim f(x) = 2x + 3 é x = -1,5, onde a reta cruza o eixo x.',
  ],
]);
const markdown = [
  '# Inclinação da reta',
  '',
  'O coeficiente angular da função afim é a taxa de variação $a = \\frac{\\Delta y}{\\Delta x}$, a razão entre a variação vertical e a horizontal.',
  '',
  '## Crescente ou decrescente',
  '',
  'Quando o coeficiente angular é positivo a função afim é crescente; quando é negativo, decrescente.',
].join('\n');

let context: BrowserContext;
let page: Page;
let problems: string[];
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

interface TrackRecord {
  id: string | number;
  title: string;
  lessons_generated?: number;
}

const signedInUserId = () =>
  page.evaluate(() => (JSON.parse(localStorage.getItem('notes_user') ?? '{}') as { user_id: string }).user_id);

const trackNamed = async (title: string) => {
  const userId = await signedInUserId();
  const tracks = await serverCall<TrackRecord[]>(`/study/tracks/${userId}`);
  const found = tracks.find((track) => track.title === title);
  expect(found, `track ${title}`).toBeTruthy();
  return found!;
};

const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage(false, { firstRun: 'keep' }));
  await page.setViewportSize({ width: 1400, height: 1000 });
});

afterAll(async () => {
  await context?.close();
});

describe('study tracks', () => {
  it('creates a track from a PDF and a Markdown file, indexes both and writes the first lesson from them', async () => {
    await signUpThroughLogin(page, appOrigin, lia);
    // The first-run step offers a track of its own; this journey makes one from files.
    const firstRun = page.getByRole('dialog', { name: 'Você foi escolhido comvocê.' });
    await firstRun.getByRole('button', { name: 'Pular' }).click();
    await firstRun.waitFor({ state: 'detached' });
    const login = await fetch(`${api}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: lia.email, password: lia.password }),
    });
    token = ((await login.json()) as { token: string }).token;

    const addedStates: string[] = [];
    page.on('response', async (response) => {
      if (response.request().method() !== 'POST' || !/\/sources$/.test(new URL(response.url()).pathname)) return;
      addedStates.push(((await response.json()) as { status?: string }).status ?? '');
    });

    await goTo('study');
    await page.getByRole('button', { name: '+ Nova trilha' }).click();
    await page.getByLabel('Título (ex: Logaritmos)').fill('Funções afins');
    await page.getByLabel('O que estudar, em detalhe').fill('Funções afins: gráfico, coeficientes, zero e taxa de variação');
    await page.locator('.study-create input[type=file]').setInputFiles([
      { name: 'funcoes-afins.pdf', mimeType: 'application/pdf', buffer: pdf },
      { name: 'inclinacao.md', mimeType: 'text/markdown', buffer: Buffer.from(markdown) },
    ]);
    await page.getByText('funcoes-afins.pdf').waitFor();
    await page.getByRole('button', { name: 'Criar e enviar 2' }).click();

    // The page waits for the indexing and the first lesson, then opens the new track.
    await page.getByRole('region', { name: 'Fontes' }).waitFor({ timeout: LESSON_WAIT_MS });
    expect(addedStates.map((state) => state.toUpperCase())).toEqual(['PROCESSING', 'PROCESSING']);
    const sources = page.getByRole('region', { name: 'Fontes' });
    await sources.getByText('3 pág.').waitFor();
    expect(await sources.getByText('2 fonte(s)').count()).toBe(1);
    await page.getByText('LIÇÃO DO DIA', { exact: false }).waitFor({ timeout: LESSON_WAIT_MS });
    expect(await page.getByRole('dialog').count()).toBe(0);
    await page.screenshot({ path: `${screenshots}study-track.png`, fullPage: true });
    expect(problems).toEqual([]);
  }, LESSON_WAIT_MS * 2);

  it('shows the lesson with headed sections, typeset maths, a figure and questions answered by the files', async () => {
    await page.getByRole('button', { name: /Começar lição/ }).click();
    const reader = page.locator('.lesson-reader');
    await reader.waitFor();
    expect(await reader.locator('.study-heading').count()).toBeGreaterThan(1);
    expect(await reader.locator('.katex').count()).toBeGreaterThan(0);
    expect(await reader.locator('[data-study-figure], .study-figure').count()).toBeGreaterThan(0);

    const track = await trackNamed('Funções afins');
    const lesson = await serverCall<{ questions: { options: string[]; answer_index: number }[] }>(
      `/study/tracks/by-id/${track.id}/pending`,
    );
    const sourceText = `${pdf.toString('latin1')}\n${markdown}`.toLowerCase();
    const rightAnswers = lesson.questions.map((question) => question.options[question.answer_index] ?? '');
    const fromFiles = rightAnswers.filter((answer) =>
      answer
        .toLowerCase()
        .split(/[^\p{L}\p{N},.-]+/u)
        .filter((word) => word.length > 3)
        .some((word) => sourceText.includes(word)),
    );
    expect(rightAnswers.length).toBeGreaterThan(0);
    expect(fromFiles.length, `right answers: ${JSON.stringify(rightAnswers)}`).toBe(rightAnswers.length);
    await reader.screenshot({ path: `${screenshots}study-lesson.png` });
    expect(problems).toEqual([]);
  });

  it('after a reload in the middle of a generation follows the same operation instead of starting another', async () => {
    const userId = await signedInUserId();
    const second = await serverCall<TrackRecord>(`/study/tracks/${userId}`, 'POST', {
      title: 'Retas paralelas',
      topic: 'Retas com o mesmo coeficiente angular',
      guidance: '',
      level: 1,
      questions_per_lesson: 3,
    });
    await goTo(`study/${second.id}`);
    const ask = page.getByRole('button', { name: 'Gerar próxima lição agora' });
    await ask.waitFor();

    // The server receives the request, but its answer never reaches the page before the reload.
    const sent: { key: string; operationId: string }[] = [];
    const holdAnswer = async (route: Route) => {
      if (route.request().method() !== 'POST') return route.fallback();
      const answer = await route.fetch();
      const operation = (await answer.json()) as { operation_id: string };
      sent.push({ key: (route.request().postDataJSON() as { idempotency_key: string }).idempotency_key, operationId: operation.operation_id });
    };
    await page.route(GENERATION_PATH, holdAnswer);
    await ask.click();
    await expect.poll(() => sent.length).toBe(1);
    const storedKey = await page.evaluate(
      ([user, trackId]) => localStorage.getItem(`study-generation:${user}:${trackId}`),
      [userId, String(second.id)],
    );
    expect(storedKey).toBe(sent[0]!.key);

    await page.reload();
    await page.unroute(GENERATION_PATH, holdAnswer);
    const starts: string[] = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && GENERATION_PATH.test(new URL(request.url()).pathname)) starts.push(request.url());
    });
    await page.getByText('LIÇÃO DO DIA', { exact: false }).waitFor({ timeout: LESSON_WAIT_MS });
    const latest = await serverCall<{ operation_id: string; status: string }>(`/study/tracks/by-id/${second.id}/lesson-generation`);
    expect(latest.operation_id).toBe(sent[0]!.operationId);
    expect(latest.status).toBe('SUCCEEDED');
    expect(starts).toEqual([]);
    expect((await trackNamed('Retas paralelas')).lessons_generated).toBe(1);
    expect(
      await page.evaluate(([user, trackId]) => localStorage.getItem(`study-generation:${user}:${trackId}`), [userId, String(second.id)]),
    ).toBeNull();
    expect(problems).toEqual([]);
  }, LESSON_WAIT_MS * 2);
});
