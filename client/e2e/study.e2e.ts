import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';
import { textPdf } from './textPdf.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const lia = { name: 'Lia Monteiro', email: `lia-${run}@example.com`, password: 'funcoes-afins-9' };
const LESSON_WAIT_MS = 90_000;

const pdf = textPdf([
  [
    'Funções afins',
    'Uma função afim tem a forma f(x) = 2x + 3, com coeficiente angular 2 e coeficiente linear 3.',
    'O gráfico de uma função afim é uma reta que corta o eixo y no ponto (0, 3).',
  ],
  [
    'Tabela de valores da função afim',
    'x: 0, 1, 2, 3',
    'f(x): 3, 5, 7, 9',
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
  'A inclinação de uma reta é $a = \\frac{\\Delta y}{\\Delta x}$, a razão entre a variação vertical e a horizontal.',
  '',
  '## Crescente ou decrescente',
  '',
  'Quando o coeficiente angular é positivo a função afim é crescente; quando é negativo, decrescente.',
].join('\n');

let context: BrowserContext;
let page: Page;
let problems: string[];

const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 1000 });
});

afterAll(async () => {
  await context?.close();
});

describe('study tracks', () => {
  it('creates a track from a PDF and a Markdown file, indexes both and writes the first lesson from them', async () => {
    await signUpThroughLogin(page, appOrigin, lia);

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
});
