/**
 * Figures for study text in headless Chromium: a lesson of about 10,000 characters with 100
 * formulas drawn by the block renderer (production React and KaTeX, the host's content policy).
 * - first render: segments and formulas seen for the first time (each round has new formulas);
 * - memoised re-render: the lesson's parent draws again with the same text;
 * - remount: the same lesson drawn in a fresh tree, its segments and formulas remembered.
 * Each is timed to the commit of the DOM, with the layout it forces, until the next frame has been
 * drawn, and until every formula (those far from the view are typeset after the first frames) is
 * typeset. The figures are printed, not judged: the shared test machine is too noisy for a timing
 * to pass or fail a run.
 * Run: npx vitest run --config e2e/bench.config.ts e2e/studyText.bench.ts
 */
import { join } from 'node:path';
import type { BrowserContext, CDPSession, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { readDeployment } from '../build/deployment.ts';
import { segmentMaths } from '../core/studyText/mathSegments.ts';
import { parseStudyBlocks } from '../core/studyText/studyBlocks.ts';
import { launchBrowser } from './browser.ts';
import { startStaticServer } from './staticServer.ts';
import type { StaticServer } from './staticServer.ts';
import { buildStudyTextPage } from './studyTextPage/pageBuild.ts';
import { benchLesson } from './studyTextPage/lessonSample.ts';
import type { RenderTimes } from './studyTextPage/studyTextPage.tsx';

const ROUNDS = 15;

let server: StaticServer;
let context: BrowserContext;
let page: Page;
let cdp: CDPSession;

beforeAll(async () => {
  const outDir = join(inject('scratchDir'), 'study-text-bench');
  await buildStudyTextPage(outDir);
  server = await startStaticServer(outDir, readDeployment());
  context = await launchBrowser(inject('scratchDir'));
  page = await context.newPage();
  cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`${server.origin}/?bench`);
  await page.waitForFunction(() => window.studyTextBench !== undefined);
  await page.evaluate(() => document.fonts.ready);
}, 120_000);

afterAll(async () => {
  await context?.close();
  await server?.stop();
});

function quantile(values: number[], q: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))]!;
}

/**
 * Main-thread times in milliseconds: its CPU time (less swayed by other work on the machine than
 * the clock) and the time spent in script, style and layout.
 */
async function threadTimes(): Promise<{ cpuMs: number; scriptMs: number; styleMs: number; layoutMs: number }> {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const ms = (name: string) => (metrics.find((metric) => metric.name === name)?.value ?? Number.NaN) * 1000;
  return { cpuMs: ms('ThreadTime'), scriptMs: ms('ScriptDuration'), styleMs: ms('RecalcStyleDuration'), layoutMs: ms('LayoutDuration') };
}

interface Measured extends RenderTimes {
  /** Main-thread CPU time of the whole step, until every formula is typeset. */
  cpuMs: number;
  scriptMs: number;
  styleMs: number;
  layoutMs: number;
}

async function measure(step: () => Promise<RenderTimes>): Promise<Measured> {
  const before = await threadTimes();
  const times = await step();
  const after = await threadTimes();
  return {
    ...times,
    cpuMs: after.cpuMs - before.cpuMs,
    scriptMs: after.scriptMs - before.scriptMs,
    styleMs: after.styleMs - before.styleMs,
    layoutMs: after.layoutMs - before.layoutMs,
  };
}

function report(name: string, times: Measured[]) {
  const line = (label: string, values: number[]) =>
    `${label} median ${quantile(values, 0.5).toFixed(2)} ms, p95 ${quantile(values, 0.95).toFixed(2)} ms`;
  console.log(
    `${name}: ${line('render', times.map((time) => time.renderMs))}; ${line('with layout', times.map((time) => time.withLayoutMs))}; ` +
      `${line('painted', times.map((time) => time.paintedMs))}; ${line('complete', times.map((time) => time.completeMs))}; ` +
      `${line('main-thread CPU', times.map((time) => time.cpuMs))}`,
  );
  const median = (values: number[]) => quantile(values, 0.5).toFixed(1);
  console.log(
    `  of which script ${median(times.map((time) => time.scriptMs))} ms, style ${median(times.map((time) => time.styleMs))} ms, ` +
      `layout ${median(times.map((time) => time.layoutMs))} ms (medians)`,
  );
}

describe('drawing a long lesson', () => {
  it('measures the first render, the memoised re-render and a remount', async () => {
    const lesson = benchLesson(1);
    const formulas = parseStudyBlocks(lesson)
      .flatMap((block) => ('text' in block ? segmentMaths(block.text) : []))
      .filter((segment) => segment.kind === 'maths').length;
    console.log(`lesson: ${lesson.length} characters, ${formulas} formulas`);
    expect(formulas).toBe(100);

    // One round before measuring, so the engine has compiled the code paths once.
    await page.evaluate(() => window.studyTextBench!.first(0));
    const first: Measured[] = [];
    const rerender: Measured[] = [];
    const remount: Measured[] = [];
    for (let round = 1; round <= ROUNDS; round += 1) {
      first.push(await measure(() => page.evaluate((seed) => window.studyTextBench!.first(seed), round)));
      rerender.push(await measure(() => page.evaluate(() => window.studyTextBench!.rerender())));
      remount.push(await measure(() => page.evaluate(() => window.studyTextBench!.remount())));
    }
    expect(await page.locator('.katex').count()).toBe(100);
    report('first render', first);
    report('memoised re-render', rerender);
    report('remount with remembered formulas', remount);
  });
});
