/**
 * Study text in Chromium under the desktop host's content policy: typeset maths with KaTeX's own
 * fonts, the figures drawn and moved by pointer and keyboard, and a widget frame that can reach
 * neither the page nor the network. The page is built from e2e/studyTextPage and served the way
 * the host serves the app, with a fresh nonce in every response.
 */
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { BrowserContext, Frame, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { readDeployment } from '../build/deployment.ts';
import { screenshots } from './appPage.ts';
import { launchBrowser } from './browser.ts';
import { buildStudyTextPage } from './studyTextPage/pageBuild.ts';
import { startStaticServer } from './staticServer.ts';
import type { StaticServer } from './staticServer.ts';

let server: StaticServer;
let context: BrowserContext;
let page: Page;
/** Policy refusals and errors of the page itself; the widget's own refusals are expected. */
const pageProblems: string[] = [];

beforeAll(async () => {
  const outDir = join(inject('scratchDir'), 'study-text-page');
  await buildStudyTextPage(outDir);
  server = await startStaticServer(outDir, readDeployment());
  context = await launchBrowser(inject('scratchDir'));
  page = await context.newPage();
  page.on('pageerror', (error) => pageProblems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    const fromPage = !message.location().url.startsWith('about:');
    if (fromPage && message.type() === 'error') pageProblems.push(message.text());
  });
  await page.goto(server.origin);
  await page.locator('.study-figure').nth(4).waitFor();
}, 120_000);

afterAll(async () => {
  await context?.close();
  await server?.stop();
});

function widgetFrame(): Frame {
  const frame = page.frames().find((candidate) => candidate !== page.mainFrame());
  if (!frame) throw new Error('the widget has no frame');
  return frame;
}

describe('study text under the content policy', () => {
  it('typesets maths with KaTeX fonts and inline styles, and shows broken or unsafe TeX as nothing that opens', async () => {
    const lesson = page.locator('.sample-lesson');
    expect(await lesson.locator('.study-maths-inline .katex').count()).toBeGreaterThanOrEqual(10);
    expect(await lesson.locator('.study-maths-display .katex-display').count()).toBe(1);
    expect(await lesson.locator('code.study-maths-source').allTextContents()).toEqual(['\\frac{1}{']);
    await page.evaluate(() => document.fonts.ready);
    const looks = await page.evaluate(() => {
      const fractions = [...document.querySelectorAll<HTMLElement>('.katex .mfrac .vlist')];
      return {
        mainFont: document.fonts.check('16px KaTeX_Main'),
        mathFont: document.fonts.check('16px KaTeX_Math'),
        // A formula seen twice is placed the second time as a clone: its styles must come along.
        fractionHeights: fractions.map((fraction) => fraction.style.height),
        hiddenMathMl: getComputedStyle(document.querySelector('.katex-mathml')!).position,
      };
    });
    expect(looks.mainFont).toBe(true);
    expect(looks.mathFont).toBe(true);
    expect(looks.fractionHeights.length).toBeGreaterThanOrEqual(6);
    for (const height of looks.fractionHeights) expect(height).toMatch(/em$/);
    expect(looks.hiddenMathMl).toBe('absolute');
    expect(await lesson.locator('a').evaluateAll((links) => links.map((link) => link.getAttribute('href')))).toEqual([
      'https://exemplo.org/trigonometria',
      '#revisao',
    ]);
    expect(await lesson.locator('img, script').count()).toBe(0);
    // The long formula scrolls inside the lesson's column instead of widening it.
    const widths = await lesson.evaluate((article) => {
      const formulas = [...article.querySelectorAll<HTMLElement>('.study-maths-inline')];
      const widest = formulas.reduce((a, b) => (b.scrollWidth > a.scrollWidth ? b : a));
      return { column: article.clientWidth, box: widest.getBoundingClientRect().width, content: widest.scrollWidth };
    });
    expect(widths.content).toBeGreaterThan(widths.column);
    expect(widths.box).toBeLessThanOrEqual(widths.column);
    mkdirSync(screenshots, { recursive: true });
    await page.screenshot({ path: join(screenshots, 'study-text-sample.png'), fullPage: true });
    expect(pageProblems).toEqual([]);
  });

  it('keeps a widget from reaching the page, its storage, the network or another address', async () => {
    const frame = widgetFrame();
    await frame.waitForFunction(() => document.getElementById('probe')?.textContent?.includes('fetch:'));
    const probe = Object.fromEntries(
      ((await frame.locator('#probe').textContent()) ?? '').split('\n').map((line) => line.split(': ') as [string, string]),
    );
    expect(probe).toEqual({
      parent: 'blocked',
      storage: 'blocked',
      navigation: 'blocked',
      popup: 'blocked',
      bridge: 'absent',
      // Its own style sheet applies, so a widget still looks the way it was written.
      style: 'rgb(52, 211, 153)',
      fetch: 'blocked',
    });
    expect(page.url()).toBe(`${server.origin}/`);
    expect(await frame.evaluate(() => (document.getElementById('wave') as HTMLCanvasElement).toDataURL().length)).toBeGreaterThan(1000);
    expect(await page.locator('iframe.study-widget').getAttribute('sandbox')).toBe('allow-scripts');
  });

  it('turns the trigonometric circle with the pointer and the keyboard', async () => {
    const circle = page.getByRole('group', { name: 'Arraste para mudar o ângulo' });
    const box = (await circle.boundingBox())!;
    const at = (x: number, y: number) => [box.x + (x / 320) * box.width, box.y + (y / 200) * box.height] as const;
    await page.mouse.move(...at(226, 100));
    await page.mouse.down();
    await page.mouse.move(...at(160, 20), { steps: 4 });
    await page.mouse.move(...at(90, 100), { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => circle.locator('text').allTextContents()).toContain('180°');
    const point = circle.getByRole('slider', { name: 'ângulo' });
    await point.focus();
    await page.keyboard.press('PageDown');
    await page.keyboard.press('ArrowLeft');
    expect(await point.getAttribute('aria-valuenow')).toBe('164');
    expect(await circle.locator('text').allTextContents()).toContain('sen = 0.276');
  });

  it('redraws a curve when its slider moves', async () => {
    const plot = page.getByRole('img', { name: 'Seno e tangente no mesmo intervalo' });
    const sine = plot.locator('path.study-plot-curve').first();
    const before = await sine.getAttribute('d');
    const slider = page.getByRole('slider', { name: 'a de sen(x)' });
    await slider.focus();
    await page.keyboard.press('ArrowLeft');
    expect(await page.getByText('a=1.4').count()).toBe(1);
    expect(await sine.getAttribute('d')).not.toBe(before);
    expect(pageProblems).toEqual([]);
  });
});
