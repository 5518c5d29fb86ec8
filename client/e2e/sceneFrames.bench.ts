/**
 * The scene's frame times in headless Chromium (software WebGL) at 1280 × 860, motion on:
 * at home and during flights; the time from the login's submit to the dive's first frame.
 * Run: npx vitest run --config e2e/bench.config.ts
 */
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { openAppPage } from './appPage.ts';
import type { AppPage } from './appPage.ts';

const appOrigin = inject('appOrigin');
let app: AppPage;

/** Intervals between `count` consecutive animation frames, in ms. */
function frameGaps(page: Page, count: number): Promise<number[]> {
  return page.evaluate(
    (wanted) =>
      new Promise<number[]>((resolve) => {
        const gaps: number[] = [];
        let last = -1;
        const tick = (now: number) => {
          if (last >= 0) gaps.push(now - last);
          last = now;
          if (gaps.length < wanted) requestAnimationFrame(tick);
          else resolve(gaps);
        };
        requestAnimationFrame(tick);
      }),
    count,
  );
}

const percentile = (values: number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? Number.NaN;
};

const report = (name: string, gaps: number[]) =>
  console.log(`${name}: frames ${gaps.length}, median ${percentile(gaps, 0.5).toFixed(1)} ms, p95 ${percentile(gaps, 0.95).toFixed(1)} ms`);

beforeAll(async () => {
  app = await openAppPage(true);
});

afterAll(async () => {
  await app?.context.close();
});

it('measures the scene', async () => {
  const { page } = app;
  await page.goto(`${appOrigin}/`);
  await page.locator('canvas.tess-gl').waitFor({ state: 'attached' });
  await page.getByRole('tab', { name: 'Criar conta' }).click();
  await page.getByLabel('Nome').fill('Bench');
  await page.getByLabel('Email').fill(`bench-${Date.now().toString(36)}@example.com`);
  await page.getByLabel('Senha', { exact: true }).fill('medindo-quadros-9');
  const firstDiveFrame = page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        let submitted = 0;
        document.addEventListener('submit', () => (submitted = performance.now()), { capture: true });
        const stage = document.querySelector('.stage');
        const watch = new MutationObserver(() => {
          if (!stage?.classList.contains('is-entering')) return;
          watch.disconnect();
          requestAnimationFrame(() => resolve(performance.now() - submitted));
        });
        if (stage) watch.observe(stage, { attributes: true, attributeFilter: ['class'] });
      }),
  );
  await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
  console.log(`login submit to the first dive frame: ${(await firstDiveFrame).toFixed(0)} ms`);
  await expect.poll(() => page.locator('.stage-live').textContent(), { timeout: 30_000 }).toBe('Você está em Núcleo');

  const home = await frameGaps(page, 120);
  report('home', home);
  const flights: number[] = [];
  for (const key of ['3', '0', '2', '0']) {
    const gaps = frameGaps(page, 8);
    await page.keyboard.press(key);
    flights.push(...(await gaps));
    await expect.poll(() => page.locator('.tess-focus').getAttribute('data-formed'), { timeout: 30_000 }).toBe('1');
  }
  report('flights', flights);
  expect(home.length).toBe(120);
});
