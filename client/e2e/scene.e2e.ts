import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots } from './appPage.ts';
import { countDrawCalls, drawCalls } from './drawCalls.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const ana = { name: 'Ana Prado', email: `ana-${run}@example.com`, password: 'tesseract-de-luz-7' };

let context: BrowserContext;
let page: Page;
let problems: string[];

const stage = () => page.locator('.stage');
const liveText = () => page.locator('.stage-live').textContent();
const draws = () => drawCalls(page);
const shot = (name: string) => page.screenshot({ path: `${screenshots}scene-${name}.png` });

async function waitForScene(): Promise<void> {
  await page.locator('canvas.tess-gl').waitFor({ state: 'attached' });
}

async function formedAt(label: string): Promise<void> {
  await expect.poll(liveText, { timeout: 20_000 }).toBe(`Você está em ${label}`);
  await expect.poll(() => page.locator('.tess-focus').getAttribute('data-formed'), { timeout: 20_000 }).toBe('1');
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage(true));
  await context.addInitScript(countDrawCalls);
});

afterAll(async () => {
  await context?.close();
});

describe('the hub in 3D', () => {
  it('draws the strand field behind the login screen and dives in after a login', async () => {
    await page.goto(`${appOrigin}/`);
    await waitForScene();
    expect(await page.locator('.tess').evaluate((host) => host.classList.contains('no-webgl'))).toBe(false);
    await page.waitForTimeout(600);
    await shot('standby');

    await page.getByRole('tab', { name: 'Criar conta' }).click();
    await page.getByLabel('Nome').fill(ana.name);
    await page.getByLabel('Email').fill(ana.email);
    await page.getByLabel('Senha', { exact: true }).fill(ana.password);
    await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
    await expect.poll(() => stage().getAttribute('class'), { timeout: 20_000 }).toContain('is-entering');
    await page.waitForTimeout(300);
    await shot('dive-read');
    await page.waitForTimeout(700);
    await shot('dive-plunge');
    await page.waitForTimeout(700);
    await shot('dive-compile');
    await formedAt('Núcleo');
    await expect.poll(() => stage().getAttribute('class'), { timeout: 20_000 }).not.toContain('is-entering');
    expect(problems).toEqual([]);
  }, 150_000);

  it('plays the full opening at home when the last one is more than six hours old', async () => {
    await page.evaluate(() => localStorage.setItem('qv:tesseract-opening-v1', '0'));
    await page.reload();
    await waitForScene();
    await page.waitForTimeout(900);
    await shot('intro-full-early');
    await formedAt('Núcleo');
    await page.waitForTimeout(800);
    await shot('home');
    await expect(page.getByRole('button', { name: /^Estudo.*, à esquerda$/ }).isVisible()).resolves.toBe(true);
  });

  it('flies to a shelf and forms its panel where the cell stands', async () => {
    await page.keyboard.press('3');
    await page.waitForTimeout(450);
    expect(await page.locator('.tess-focus').getAttribute('data-formed')).toBe('0');
    await shot('flight');
    await formedAt('Trabalho: Quadro (1 de 2)');
    await page.waitForTimeout(700);
    await shot('shelf');
  });

  it('scales a shelf panel so that one CSS px is one screen px when seen from its pose', async () => {
    const arrivedAt = 'Você está em Trabalho: Projetos (2 de 2)';
    const seen = page.evaluate(
      (label) =>
        new Promise<{ box: number[]; layout: number[] } | null>((resolve) => {
          let last: { box: number[]; layout: number[] } | null = null;
          const giveUp = performance.now() + 20_000;
          const look = () => {
            const ghost = document.querySelector<HTMLElement>('[data-slot="shelf/projects"]');
            const arrived = document.querySelector('.stage-live')?.textContent === label;
            if (arrived && ghost && getComputedStyle(ghost).display !== 'none') {
              const r = ghost.getBoundingClientRect();
              last = { box: [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height], layout: [ghost.offsetWidth, ghost.offsetHeight] };
            }
            const formed = document.querySelector('.tess-focus')?.getAttribute('data-formed') === '1';
            if ((arrived && formed) || performance.now() > giveUp) resolve(last);
            else requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        }),
      arrivedAt,
    );
    await page.keyboard.press('PageDown');
    const sample = await seen;
    expect(sample).not.toBeNull();
    const [x, y, width, height] = sample?.box ?? [];
    const [layoutWidth, layoutHeight] = sample?.layout ?? [];
    expect(Math.abs((width ?? 0) / (layoutWidth ?? 1) - 1)).toBeLessThan(0.03);
    expect(Math.abs((height ?? 0) / (layoutHeight ?? 1) - 1)).toBeLessThan(0.03);
    expect(Math.abs((x ?? 0) - 640)).toBeLessThan(24);
    expect(Math.abs((y ?? 0) - 430)).toBeLessThan(24);
    await formedAt('Trabalho: Projetos (2 de 2)');
  });

  it('goes into a room behind a shelf', async () => {
    await page.evaluate(() => {
      window.location.hash = '#/papers/123';
    });
    await formedAt('Acervo: Papers (2 de 2), Leitura');
    await page.waitForTimeout(600);
    await shot('room');
    expect(problems).toEqual([]);
  });

  it('with motion off jumps at once and draws nothing while nothing changes', async () => {
    await page.getByRole('button', { name: 'Pausar o movimento' }).click();
    await page.keyboard.press('0');
    await formedAt('Núcleo');
    await page.waitForTimeout(300);
    const before = await draws();
    await page.waitForTimeout(5000);
    expect(await draws()).toBe(before);
    await shot('still');
    await page.keyboard.press('2');
    await formedAt('Estudo: Trilhas (1 de 2)');
    await page.getByRole('button', { name: 'Pausar o movimento', pressed: true }).click();
    expect(problems).toEqual([]);
  });
});

/** Counts what the page holds: WebGL objects created minus deleted, and listeners added minus removed. */
function countHoldings(): void {
  const held = { programs: 0, textures: 0, buffers: 0, listeners: 0 };
  (window as unknown as { __held: typeof held }).__held = held;
  const count = (proto: object, name: string, key: keyof typeof held, step: number) => {
    const original = (proto as Record<string, (...args: unknown[]) => unknown>)[name];
    if (!original) return;
    Object.defineProperty(proto, name, {
      value(this: unknown, ...args: unknown[]) {
        held[key] += step;
        return original.apply(this, args);
      },
    });
  };
  const gl = WebGL2RenderingContext.prototype;
  count(gl, 'createProgram', 'programs', 1);
  count(gl, 'deleteProgram', 'programs', -1);
  count(gl, 'createTexture', 'textures', 1);
  count(gl, 'deleteTexture', 'textures', -1);
  count(gl, 'createBuffer', 'buffers', 1);
  count(gl, 'deleteBuffer', 'buffers', -1);
  count(EventTarget.prototype, 'addEventListener', 'listeners', 1);
  count(EventTarget.prototype, 'removeEventListener', 'listeners', -1);
  // three.js keeps a few default textures per renderer that only a lost context frees, so every
  // context is kept here to check that each released scene lost its own.
  const contexts: WebGL2RenderingContext[] = [];
  (window as unknown as { __contexts: typeof contexts }).__contexts = contexts;
  const getContext = HTMLCanvasElement.prototype.getContext;
  Object.defineProperty(HTMLCanvasElement.prototype, 'getContext', {
    value(this: HTMLCanvasElement, ...args: unknown[]) {
      const context = (getContext as (...a: unknown[]) => unknown).apply(this, args);
      if (context instanceof WebGL2RenderingContext && !contexts.includes(context)) contexts.push(context);
      return context;
    },
  });
}

describe('releasing the scene', () => {
  it('leaves nothing growing over 20 scenes made and disposed', async () => {
    const fresh = await openAppPage(true);
    try {
      await fresh.context.addInitScript(countHoldings);
      await fresh.page.goto(`${appOrigin}/`);
      await fresh.page.locator('canvas.tess-gl').waitFor({ state: 'attached' });
      const chunk = await fresh.page.evaluate(() =>
        performance
          .getEntriesByType('resource')
          .map((entry) => entry.name)
          .find((name) => /\/GlScene-[^/]+\.js$/.test(name)),
      );
      expect(chunk).toBeDefined();
      // A string, so that the test runner leaves the page's own import() alone.
      await fresh.page.evaluate(`import(${JSON.stringify(chunk)}).then((module) => { window.__GlScene = module.GlScene; })`);
      const held = await fresh.page.evaluate(async () => {
        const GlScene = (window as unknown as { __GlScene: new (...args: unknown[]) => { dispose(): void } }).__GlScene;
        const host = document.createElement('div');
        host.style.position = 'fixed';
        host.style.inset = '0';
        document.body.append(host);
        const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const snapshots: string[] = [];
        const contexts = (window as unknown as { __contexts: WebGL2RenderingContext[] }).__contexts;
        const contextsBefore = contexts.length;
        for (let cycle = 1; cycle <= 20; cycle += 1) {
          const scene = new GlScene(host, { density: {}, wheelStepPx: 180, callbacks: { arrived() {}, step() {}, entered() {} } });
          await frames();
          scene.dispose();
          await frames();
          if (cycle === 1 || cycle === 20) {
            const { textures: _freedWithTheContext, ...counts } = (window as unknown as { __held: { textures: number } }).__held;
            snapshots.push(JSON.stringify(counts));
          }
        }
        const made = contexts.slice(contextsBefore);
        return {
          snapshots,
          children: host.childElementCount,
          made: made.length,
          stillLive: made.filter((context) => !context.isContextLost()).length,
        };
      });
      expect(held.snapshots[1]).toBe(held.snapshots[0]);
      expect(held.children).toBe(0);
      expect({ made: held.made, stillLive: held.stillLive }).toEqual({ made: 20, stillLive: 0 });
      expect(fresh.problems).toEqual([]);
    } finally {
      await fresh.context.close();
    }
  }, 240_000);
});

describe('without WebGL', () => {
  it('a login goes straight in, with no dive', async () => {
    const flat = await openAppPage(true);
    try {
      await flat.context.addInitScript(() => {
        const original = HTMLCanvasElement.prototype.getContext;
        Object.defineProperty(HTMLCanvasElement.prototype, 'getContext', {
          value(this: HTMLCanvasElement, kind: string, ...rest: unknown[]) {
            return kind.startsWith('webgl') ? null : (original as (...args: unknown[]) => unknown).call(this, kind, ...rest);
          },
        });
      });
      const flatPage = flat.page;
      await flatPage.goto(`${appOrigin}/`);
      await flatPage.locator('.tess.no-webgl').waitFor();
      await flatPage.getByLabel('Email').fill(ana.email);
      await flatPage.getByLabel('Senha', { exact: true }).fill(ana.password);
      await flatPage.getByRole('button', { name: 'Entrar', exact: true }).click();
      await expect.poll(() => flatPage.locator('.stage-live').textContent(), { timeout: 20_000 }).toMatch(/^Você está em /);
      expect(await flatPage.locator('.stage').getAttribute('class')).not.toContain('is-entering');
      expect(await flatPage.locator('canvas.tess-gl').count()).toBe(0);
      await flatPage.screenshot({ path: `${screenshots}scene-no-webgl.png` });
      expect(flat.problems).toEqual([]);
    } finally {
      await flat.context.close();
    }
  });
});
