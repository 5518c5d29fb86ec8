import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const rui = { name: 'Rui Tavares', email: `rui-${run}@example.com`, password: 'licao-do-dia-7' };
const LESSON_WAIT_MS = 90_000;

interface PendingQuestion {
  options: string[];
  answer_index: number;
}

let context: BrowserContext;
let page: Page;
let problems: string[];

const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);
const room = () => page.getByLabel('Lição', { exact: true });

/** Chooses an option of the question shown, by its position. */
async function choose(option: number) {
  await room().getByRole('radio').nth(option).click();
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 1000 });
});

afterAll(async () => {
  await context?.close();
});

describe('lesson room', () => {
  it('reads, answers half, keeps the drafts across a reload, submits, corrects and disputes a question', async () => {
    await signUpThroughLogin(page, appOrigin, rui);
    let questions: PendingQuestion[] = [];
    page.on('response', async (response) => {
      if (!/\/pending$/.test(new URL(response.url()).pathname) || response.status() !== 200) return;
      const lesson = (await response.json()) as { questions?: PendingQuestion[] } | null;
      if (lesson?.questions) questions = lesson.questions;
    });

    await goTo('study');
    await page.getByRole('button', { name: '+ Nova trilha' }).click();
    await page.getByLabel('Título (ex: Logaritmos)').fill('Frações');
    await page.getByLabel('O que estudar, em detalhe').fill('Frações equivalentes, soma de frações com denominadores diferentes e simplificação');
    await page.getByRole('button', { name: 'Criar', exact: true }).click();
    await page.getByText('LIÇÃO DO DIA', { exact: false }).waitFor({ timeout: LESSON_WAIT_MS });
    await page.getByRole('button', { name: /^Começar lição/ }).click();

    // Reading, then the questions.
    await room().getByRole('article').waitFor();
    const count = questions.length;
    expect(count).toBeGreaterThanOrEqual(2);
    await page.screenshot({ path: `${screenshots}lesson-reader.png`, fullPage: true });
    await room().getByRole('button', { name: `Ir para as ${count} questões` }).click();
    await room().getByText(`QUESTÃO 1 DE ${count}`).waitFor();

    // Half the questions answered right; a wrong option for every other one.
    const half = Math.floor(count / 2);
    const wrong = (at: number) => ((questions[at]?.answer_index ?? 0) + 1) % (questions[at]?.options.length ?? 2);
    for (let at = 0; at < half; at++) {
      await choose(questions[at]?.answer_index ?? 0);
      await room().getByRole('button', { name: 'Próxima' }).click();
    }
    await room().getByText(`rascunho salvo · ${half}/${count}`).waitFor();

    await page.reload();
    await room().getByRole('button', { name: `Ir para as ${count} questões` }).click();
    // Back on the first question without an answer, with the earlier answers kept.
    await room().getByText(`QUESTÃO ${half + 1} DE ${count}`).waitFor();
    await room().getByText(`rascunho salvo · ${half}/${count}`).waitFor();
    await room().getByRole('button', { name: 'Questão 1', exact: true }).click();
    expect(await room().getByRole('radio', { checked: true }).count()).toBe(1);
    await room().getByRole('button', { name: `Questão ${half + 1}`, exact: true }).click();

    for (let at = half; at < count; at++) {
      await choose(wrong(at));
      if (at < count - 1) await room().getByRole('button', { name: 'Próxima' }).click();
    }
    await page.screenshot({ path: `${screenshots}lesson-questions.png`, fullPage: true });
    await room().getByRole('button', { name: 'Corrigir respostas' }).click();

    // The correction and the level decision.
    const percent = Math.round((half / count) * 100);
    await room().getByText(`${percent}% de acerto`).waitFor();
    expect(await room().getByText(`${half}/${count}`, { exact: true }).count()).toBe(1);
    const kicker = percent >= 80 ? '[ NÍVEL ACIMA ]' : '[ NÍVEL MANTIDO ]';
    await room().getByText(kicker).waitFor();
    expect(await room().getByText(/^\+\d+ pontos$/).count()).toBe(half > 0 ? 1 : 0);
    await page.screenshot({ path: `${screenshots}lesson-result.png`, fullPage: true });

    // The key of the last question is contested: it leaves the score, which is worked out again.
    await room().getByRole('button', { name: 'o gabarito está errado' }).last().click();
    await room().getByLabel('Por que o gabarito está errado? (opcional)').fill('Duas opções dizem o mesmo.');
    await room().getByRole('button', { name: 'Anular questão' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText(`Questão anulada. Placar refeito: ${half}/${count - 1}`, { exact: false }).waitFor();
    await dialog.getByRole('button').first().click();
    await room().getByText('questão anulada: fora da conta').waitFor();
    await room().getByText(`${half}/${count - 1}`, { exact: true }).waitFor();

    // The drafts of the answered lesson are gone.
    const drafts = await page.evaluate(() => window.localStorage.getItem('study_quiz_rascunho_v1'));
    expect(JSON.parse(drafts ?? '{}')).toEqual({});
    expect(problems).toEqual([]);
  }, LESSON_WAIT_MS * 2);
});
