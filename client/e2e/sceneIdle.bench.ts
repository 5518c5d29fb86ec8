/**
 * What the app costs while nothing happens, in headless Chromium (software WebGL) at 1280 × 860:
 * the CPU time of the whole browser (every process, the rasteriser included) and the WebGL draw
 * calls over 30 s on the login screen, at the hub's Núcleo, on an open board with the mouse
 * moving over it, and at the Núcleo with motion off.
 * Run: npx vitest run --config e2e/bench.config.ts e2e/sceneIdle.bench.ts
 */
import { readFileSync, readdirSync } from 'node:fs';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { openAppPage } from './appPage.ts';
import type { AppPage } from './appPage.ts';
import { countDrawCalls, drawCalls } from './drawCalls.ts';

const appOrigin = inject('appOrigin');
const scratchDir = inject('scratchDir');
const IDLE_MS = 30_000;
/** Time for the intro, the panels and the look to come to rest before a measurement starts. */
const SETTLE_MS = 4_000;
/** Linux's clock ticks per second, the unit of /proc/<pid>/stat's CPU times. */
const TICKS_PER_S = 100;

interface ProcessTimes {
  parent: number;
  ticks: number;
}

function processTimes(): Map<number, ProcessTimes> {
  const times = new Map<number, ProcessTimes>();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      // The command name may hold spaces; the fields after its closing parenthesis do not.
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      times.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // The process ended while the table was read.
    }
  }
  return times;
}

/** The browser this run launched: the process whose profile lies in this run's scratch directory. */
function browserRoot(): number {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const args = readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
      if (args.some((arg) => arg.startsWith(`--user-data-dir=${scratchDir}`))) return Number(entry);
    } catch {
      // The process ended while it was looked at.
    }
  }
  throw new Error('the browser process was not found');
}

/** CPU seconds used so far by `root` and everything it started. */
function treeSeconds(root: number): number {
  const times = processTimes();
  const tree = new Set([root]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, { parent }] of times) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  let ticks = 0;
  for (const pid of tree) ticks += times.get(pid)?.ticks ?? 0;
  return ticks / TICKS_PER_S;
}

let app: AppPage;

beforeAll(async () => {
  app = await openAppPage(true);
  await app.context.addInitScript(countDrawCalls);
});

afterAll(async () => {
  await app?.context.close();
});

/** Waits for the scene to settle, then measures `IDLE_MS` of rest while `during` runs. */
async function measureIdle(name: string, during: () => Promise<void> = async () => {}): Promise<void> {
  const { page } = app;
  await page.waitForTimeout(SETTLE_MS);
  const root = browserRoot();
  const cpuBefore = treeSeconds(root);
  const drawsBefore = await drawCalls(page);
  const started = Date.now();
  await Promise.all([during(), page.waitForTimeout(IDLE_MS)]);
  const seconds = (Date.now() - started) / 1000;
  const cpu = treeSeconds(root) - cpuBefore;
  const draws = (await drawCalls(page)) - drawsBefore;
  console.log(`${name}: ${((100 * cpu) / seconds).toFixed(1)} % of one core, ${(draws / seconds).toFixed(1)} draw calls/s over ${seconds.toFixed(0)} s`);
}

it('measures the app at rest', { timeout: 300_000 }, async () => {
  const { page } = app;
  await page.goto(`${appOrigin}/`);
  await page.locator('canvas.tess-gl').waitFor({ state: 'attached' });
  await measureIdle('login screen, motion on');

  await page.getByRole('tab', { name: 'Criar conta' }).click();
  await page.getByLabel('Nome').fill('Repouso');
  await page.getByLabel('Email').fill(`repouso-${Date.now().toString(36)}@example.com`);
  await page.getByLabel('Senha', { exact: true }).fill('parado-sem-quadros');
  await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
  await expect.poll(() => page.locator('.stage-live').textContent(), { timeout: 30_000 }).toBe('Você está em Núcleo');
  await page.mouse.move(5, 5);
  await measureIdle('Núcleo, motion on');

  // A check on the page gives the first-run handler (see openAppPage) its turn before the key.
  await page.locator('body').waitFor();
  await page.keyboard.press('3');
  const board = page.locator('.tess-focus [data-panel].page-board');
  await board.waitFor({ timeout: 30_000 });
  await expect.poll(() => page.locator('.tess-focus').getAttribute('data-formed'), { timeout: 30_000 }).toBe('1');
  const box = (await board.boundingBox())!;
  await measureIdle('board open, mouse moving over it, motion on', async () => {
    const until = Date.now() + IDLE_MS - 1_000;
    for (let step = 0; Date.now() < until; step += 1) {
      await page.mouse.move(box.x + 40 + (step % 50) * 8, box.y + 120 + (step % 7) * 10);
      await page.waitForTimeout(80);
    }
  });

  await page.keyboard.press('0');
  await expect.poll(() => page.locator('.stage-live').textContent(), { timeout: 30_000 }).toBe('Você está em Núcleo');
  await page.getByRole('button', { name: 'Pausar o movimento' }).click();
  await measureIdle('Núcleo, motion off');
  await page.getByRole('button', { name: 'Pausar o movimento', pressed: true }).click();
});
