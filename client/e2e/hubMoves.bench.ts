import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { openAppPage } from './appPage.ts';

const appOrigin = inject('appOrigin');
const ROUNDS = 6;
/**
 * One round: every corridor by its digit, then home. Digits always move, where PageDown is left to
 * a page that can still scroll. The assistant's corridor is left out: its page takes the keyboard
 * into its text field, where digits are typed rather than followed.
 */
const ROUND = ['2', '3', '4', '5', '6', '0'];

let context: BrowserContext;
let page: Page;

beforeAll(async () => {
  ({ context, page } = await openAppPage());
  // TEVRA_BENCH_FLAT=1 measures the flat stage: the page is given no WebGL.
  if (process.env.TEVRA_BENCH_FLAT === '1') {
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      Object.defineProperty(HTMLCanvasElement.prototype, 'getContext', {
        value(this: HTMLCanvasElement, kind: string, ...rest: unknown[]) {
          return kind.startsWith('webgl') ? null : (original as (...args: unknown[]) => unknown).call(this, kind, ...rest);
        },
      });
    });
  }
});

afterAll(async () => {
  await context?.close();
});

/**
 * Milliseconds from the key event to the first frame painted after the new cell is in the page:
 * the cell is in once the window title names the new place (set in the same commit), and a task
 * queued from the next animation frame runs after that frame has been painted.
 */
async function timeKey(key: string): Promise<number> {
  const before = await page.title();
  // The listener is in place before the key is pressed; the figure is read afterwards.
  await page.evaluate(() => {
    const before = document.title;
    (window as unknown as { __move: Promise<number> }).__move = new Promise<number>((resolve) => {
      window.addEventListener(
        'keydown',
        (event) => {
          const check = () => {
            if (document.title === before) {
              requestAnimationFrame(check);
              return;
            }
            requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - event.timeStamp)));
          };
          check();
        },
        { once: true, capture: true },
      );
    });
  });
  await page.keyboard.press(key);
  return Promise.race([
    page.evaluate(() => (window as unknown as { __move: Promise<number> }).__move),
    page.waitForTimeout(10_000).then(() => {
      throw new Error(`"${key}" moved nowhere from ${before}`);
    }),
  ]);
}

const percentile = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)] ?? Number.NaN;

it('times a key press to the new cell painted', async () => {
  const run = Date.now().toString(36);
  await page.goto(`${appOrigin}/`);
  await page.getByRole('tab', { name: 'Criar conta' }).click();
  await page.getByLabel('Nome').fill('Bia Medida');
  await page.getByLabel('Email').fill(`bia-${run}@example.com`);
  await page.getByLabel('Senha', { exact: true }).fill('medindo-o-hub-2026');
  await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
  await expect.poll(() => page.title()).toBe('Núcleo: tevra');

  // The first round loads each page's code; only the later ones are counted.
  for (const key of ROUND) await timeKey(key);
  const samples: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    for (const key of ROUND) samples.push(await timeKey(key));
  }
  samples.sort((a, b) => a - b);
  const figures = {
    presses: samples.length,
    medianMs: Math.round(percentile(samples, 50)),
    p95Ms: Math.round(percentile(samples, 95)),
    maxMs: Math.round(percentile(samples, 100)),
  };
  console.log(`hub key press to cell painted: ${JSON.stringify(figures)}`);
});
