import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage } from './appPage.ts';

/**
 * Figures for a large board: the server's answer is replaced by 1,000 cards so that the client's
 * own cost is what is measured. The figures are printed, not judged: the shared test machine is
 * too noisy for a timing to pass or fail a run.
 */
const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const CARD_COUNT = 1000;
const COLUMNS = ['To Do', 'Doing', 'Done'];

let context: BrowserContext;
let page: Page;

function largeBoard() {
  const cards = Array.from({ length: CARD_COUNT }, (_, index) => ({
    id: `c${index}`,
    title: `Tarefa número ${index}`,
    list: COLUMNS[index % COLUMNS.length],
    difficulty: [1, 2, 3, 5, 8, 13, 21][index % 7],
    due: index % 5 === 0 ? new Date(Date.now() + (index - 500) * 3_600_000).toISOString() : null,
    due_complete: false,
    labels: index % 4 === 0 ? [{ id: 'l1', name: 'lote' }] : [],
    minutes: index % 9 === 0 ? 45 : 0,
  }));
  return {
    columns: COLUMNS.map((name) => ({ id: name, name, cards: cards.filter((card) => card.list === name) })),
    can_finalize_sprint: true,
  };
}

beforeAll(async () => {
  ({ context, page } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const body = JSON.stringify(largeBoard());
  await page.route(/\/api\/v1\/board$/, async (route) => {
    if (route.request().method() !== 'GET') return route.continue();
    // The real answer keeps its CORS headers; only the body is the large board.
    return route.fulfill({ response: await route.fetch(), body });
  });
});

afterAll(async () => {
  await context?.close();
});

describe('a board of 1,000 cards', () => {
  it('paints and drags', async () => {
    await page.goto(`${appOrigin}/`);
    await page.getByRole('tab', { name: 'Criar conta' }).click();
    await page.getByLabel('Nome').fill('Bia Lopes');
    await page.getByLabel('Email').fill(`bia-${run}@example.com`);
    await page.getByLabel('Senha', { exact: true }).fill('mil-tarefas-no-quadro');
    await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
    await page.getByRole('heading', { name: 'Olá, Bia Lopes' }).waitFor();

    const started = await page.evaluate(() => performance.now());
    await page.keyboard.press('3');
    await page.locator('[data-board-card="c999"]').waitFor({ state: 'attached' });
    const painted = await page.evaluate(
      () => new Promise<number>((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())))),
    );
    expect(await page.locator('[data-board-card]').count()).toBe(CARD_COUNT);

    const face = page.locator('[data-board-card="c0"]');
    const from = (await face.boundingBox())!;
    await page.evaluate(() => {
      const frames: number[] = [];
      (window as unknown as { dragFrames: number[] }).dragFrames = frames;
      const tick = (time: number) => {
        frames.push(time);
        if (frames.length < 400) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await page.mouse.move(from.x + 20, from.y + 10);
    await page.mouse.down();
    for (let step = 0; step < 60; step += 1) await page.mouse.move(from.x + 20 + step * 8, from.y + 10 + (step % 10));
    await page.mouse.up();
    const frames = await page.evaluate(() => (window as unknown as { dragFrames: number[] }).dragFrames);
    const gaps = frames.slice(1).map((time, index) => time - (frames[index] ?? time)).sort((a, b) => a - b);
    const median = gaps[Math.floor(gaps.length / 2)] ?? 0;
    const p95 = gaps[Math.floor(gaps.length * 0.95)] ?? 0;
    console.info(
      `board of ${CARD_COUNT} cards: painted ${Math.round(painted - started)} ms after navigation; ` +
        `frame time while dragging: median ${median.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms`,
    );
  }, 180_000);
});
