/**
 * The scene's frame times in headless Chromium (software WebGL) at 1280 × 860, motion on:
 * at home and during flights, as intervals between frames and as the work done inside the
 * frame callbacks; the pixel ratio the adaptive quality settled on; the frames drawn over 5 s
 * with motion off; the time from the login's submit to the dive's first frame.
 * Run: npx vitest run --config e2e/bench.config.ts
 */
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { openAppPage } from './appPage.ts';
import type { AppPage } from './appPage.ts';
import { countDrawCalls, drawCalls } from './drawCalls.ts';

const appOrigin = inject('appOrigin');
let app: AppPage;

/** Times every animation-frame callback, in the page. */
function timeFrames(): void {
  const probe = window as unknown as { __work: Map<number, number> };
  probe.__work = new Map();
  const request = window.requestAnimationFrame.bind(window);
  // Callbacks of one frame share its timestamp; their times add up to the frame's work.
  window.requestAnimationFrame = (callback) =>
    request((now) => {
      const start = performance.now();
      callback(now);
      probe.__work.set(now, (probe.__work.get(now) ?? 0) + performance.now() - start);
    });
}

const takeWork = (page: Page) =>
  page.evaluate(() => {
    const probe = window as unknown as { __work: Map<number, number> };
    const work = [...probe.__work.values()];
    probe.__work.clear();
    return work;
  });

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
  await app.context.addInitScript(timeFrames);
  await app.context.addInitScript(countDrawCalls);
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
      new Promise<{ dive: number; signedUp: number }>((resolve) => {
        let submitted = 0;
        document.addEventListener('submit', () => (submitted = performance.now()), { capture: true });
        const stage = document.querySelector('.stage');
        const watch = new MutationObserver(() => {
          if (!stage?.classList.contains('is-entering')) return;
          watch.disconnect();
          requestAnimationFrame(() => {
            const signUp = (performance.getEntriesByType('resource') as PerformanceResourceTiming[]).find((entry) => entry.name.endsWith('/auth/signup'));
            resolve({ dive: performance.now() - submitted, signedUp: (signUp?.responseEnd ?? Number.NaN) - submitted });
          });
        });
        if (stage) watch.observe(stage, { attributes: true, attributeFilter: ['class'] });
      }),
  );
  await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
  const { dive, signedUp } = await firstDiveFrame;
  console.log(`login submit to the sign-up answer: ${signedUp.toFixed(0)} ms; to the first dive frame: ${dive.toFixed(0)} ms`);
  await expect.poll(() => page.locator('.stage-live').textContent(), { timeout: 30_000 }).toBe('Você está em Núcleo');

  await takeWork(page);
  const home = await frameGaps(page, 120);
  report('home, between frames', home);
  report('home, work inside a frame', await takeWork(page));
  const flights: number[] = [];
  const flightWork: number[] = [];
  for (const key of ['3', '0', '2', '0']) {
    const gaps = frameGaps(page, 8);
    await page.keyboard.press(key);
    flights.push(...(await gaps));
    flightWork.push(...(await takeWork(page)));
    await expect.poll(() => page.locator('.tess-focus').getAttribute('data-formed'), { timeout: 30_000 }).toBe('1');
  }
  report('flights, between frames', flights);
  report('flights, work inside a frame', flightWork);
  const ratio = await page.locator('canvas.tess-gl').evaluate((canvas: HTMLCanvasElement) => canvas.width / canvas.clientWidth);
  console.log(`pixel ratio after the flights: ${ratio.toFixed(2)}`);

  await page.getByRole('button', { name: 'Pausar o movimento' }).click();
  await page.waitForTimeout(500);
  const before = await drawCalls(page);
  await page.waitForTimeout(5000);
  console.log(`draw calls over 5 s with motion off: ${(await drawCalls(page)) - before}`);
  await page.getByRole('button', { name: 'Pausar o movimento', pressed: true }).click();
  expect(home.length).toBe(120);
});
