import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);

const lia = { name: 'Lia Moura', email: `lia-${run}@example.com`, password: 'corredor-de-luz-42' };

let context: BrowserContext;
let page: Page;
let problems: string[];

const liveRegion = () => page.locator('.stage-live');
const hashOf = () => page.evaluate(() => window.location.hash);

/** Waits until the hub says the user is at `label`, in the live region and the window title. */
async function expectAt(label: string): Promise<void> {
  await expect.poll(() => liveRegion().textContent()).toBe(`Você está em ${label}`);
  expect(await page.title()).toBe(`${label}: tevra`);
}

async function press(key: string): Promise<void> {
  await page.keyboard.press(key);
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
});

afterAll(async () => {
  await context?.close();
});

describe('moving through the hub', () => {
  it('a new user signs up and lands at the Núcleo', async () => {
    await signUpThroughLogin(page, appOrigin, lia);
    await expectAt('Núcleo');
    expect(await page.locator('.stage').getAttribute('data-here')).toBe('nucleo');
    await page.getByRole('button', { name: /^Estudo.*, à esquerda$/ }).waitFor();
    await page.screenshot({ path: `${screenshots}hub-nucleo.png` });
    expect(problems).toEqual([]);
  });

  it('moves with the digits, the arrows and PageUp/PageDown', async () => {
    await press('3');
    await expectAt('Trabalho: Quadro (1 de 2)');
    expect(await hashOf()).toBe('#/board');
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Quadro');
    await page.screenshot({ path: `${screenshots}hub-shelf.png` });

    await press('PageDown');
    await expectAt('Trabalho: Projetos (2 de 2)');
    await press('PageDown');
    await page.waitForTimeout(200);
    expect(await hashOf()).toBe('#/projects');
    await press('ArrowUp');
    await expectAt('Trabalho: Quadro (1 de 2)');
    await press('PageUp');
    await expectAt('Núcleo');

    await press('ArrowLeft');
    await expectAt('Estudo: Trilhas (1 de 2)');
    await press('0');
    await expectAt('Núcleo');
    await press('ArrowDown');
    await expectAt('Acervo: Notas (1 de 2)');
    await press('6');
    await expectAt('Você: Sobre você (1 de 4)');
    await press('Escape');
    await expectAt('Núcleo');
    await press('1');
    await expectAt('Assistente: Conversa');
    expect(problems).toEqual([]);
  });

  it('opens a room behind a shelf and goes back to the shelf with Escape', async () => {
    await page.evaluate(() => {
      window.location.hash = '/papers/42';
    });
    await expectAt('Acervo: Papers (2 de 2), Leitura');
    await page.getByRole('button', { name: /Voltar à estante/ }).waitFor();
    await page.screenshot({ path: `${screenshots}hub-room.png` });
    await press('Escape');
    await expectAt('Acervo: Papers (2 de 2)');
    expect(await hashOf()).toBe('#/papers');
  });

  it('refuses the console to an account without access and returns home', async () => {
    await page.evaluate(() => {
      window.location.hash = '/admin';
    });
    await page.getByRole('status').filter({ hasText: 'Console não está disponível para a sua conta.' }).waitFor();
    await expect.poll(hashOf).toBe('#/game');
    await expectAt('Núcleo');
  });

  it('keeps Escape in a field that holds text, leaves an emptied field, then goes back', async () => {
    await press('3');
    await expectAt('Trabalho: Quadro (1 de 2)');
    await press('Control+k');
    const command = page.getByRole('textbox', { name: 'Fale com o assistente' });
    await expect.poll(() => command.evaluate((field) => field === document.activeElement)).toBe(true);
    await page.keyboard.type('rascunho');
    await press('Escape');
    await page.waitForTimeout(100);
    expect(await hashOf()).toBe('#/board');
    expect(await command.evaluate((field) => field === document.activeElement)).toBe(true);
    await command.fill('');
    await press('Escape');
    expect(await command.evaluate((field) => field === document.activeElement)).toBe(false);
    expect(await hashOf()).toBe('#/board');
    await press('Escape');
    await expectAt('Núcleo');
  });

  it('opens the assistant drawer over a shelf', async () => {
    await press('2');
    await expectAt('Estudo: Trilhas (1 de 2)');
    await page.getByRole('button', { name: 'Mostrar a conversa' }).click();
    const drawer = page.getByRole('complementary', { name: 'Conversa com o assistente' });
    await drawer.waitFor();
    expect(await drawer.textContent()).toContain('ASSISTENTE · ABERTO SOBRE TRILHAS');
    const field = drawer.locator('textarea').first();
    await expect.poll(() => field.evaluate((element) => element === document.activeElement)).toBe(true);
    await page.screenshot({ path: `${screenshots}hub-drawer.png` });
    // The first Escape leaves the drawer's empty text field, the next closes the drawer.
    await press('Escape');
    expect(await field.evaluate((element) => element === document.activeElement)).toBe(false);
    expect(await page.locator('aside.drawer').getAttribute('aria-hidden')).not.toBe('true');
    await press('Escape');
    await expect.poll(() => page.locator('aside.drawer').getAttribute('aria-hidden')).toBe('true');
    expect(problems).toEqual([]);
  });
});

/** Where each fixed part of the HUD stands, rounded to the pixel. */
const hudBoxes = () =>
  page.evaluate(() =>
    ['.topbar', '.compass', '.command', '.foot'].map((selector) => {
      const box = document.querySelector(selector)?.getBoundingClientRect();
      return box ? [selector, Math.round(box.x), Math.round(box.y), Math.round(box.width), Math.round(box.height)] : [selector];
    }),
  );
const gaugeBox = () => page.locator('.gauge').evaluate((gauge) => JSON.stringify(gauge.getBoundingClientRect()));

describe('the HUD while moving', () => {
  it('holds its place from shelf to shelf and corridor to corridor', async () => {
    await press('0');
    await expectAt('Núcleo');
    const atHome = await hudBoxes();
    await press('6');
    await expectAt('Você: Sobre você (1 de 4)');
    const gauge = await gaugeBox();
    for (const label of ['Você: Jornada (2 de 4)', 'Você: Progresso (3 de 4)', 'Você: Integrações (4 de 4)']) {
      await press('PageDown');
      await expectAt(label);
      expect({ label, boxes: await hudBoxes() }).toEqual({ label, boxes: atHome });
      expect(await gaugeBox()).toBe(gauge);
    }
    // The assistant's corridor has its own text field, so the command bar leaves it.
    for (const [key, corridor] of [
      ['2', 'estudo'],
      ['3', 'trabalho'],
      ['4', 'objetivos'],
      ['5', 'acervo'],
    ] as const) {
      await press(key);
      await expect.poll(() => page.locator('.stage').getAttribute('data-here')).toBe(corridor);
      expect({ key, boxes: await hudBoxes() }).toEqual({ key, boxes: atHome });
    }
  });
});

const THEMES = ['noturno', 'sistema', 'calmo', 'contraste'] as const;

describe('the hub in each theme', () => {
  it.each(THEMES)('shows the Núcleo, a shelf, a room and the drawer in "%s"', async (theme) => {
    await page.evaluate((id) => {
      localStorage.setItem('qv:theme-v1', id);
      window.location.hash = '/game';
    }, theme);
    await page.reload();
    await expectAt('Núcleo');
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe(theme);
    await page.waitForTimeout(400);
    await page.screenshot({ path: `${screenshots}hub-${theme}-nucleo.png` });
    await press('3');
    await expectAt('Trabalho: Quadro (1 de 2)');
    await page.waitForTimeout(400);
    await page.screenshot({ path: `${screenshots}hub-${theme}-shelf.png` });
    await page.evaluate(() => {
      window.location.hash = '/papers/42';
    });
    await expectAt('Acervo: Papers (2 de 2), Leitura');
    await page.waitForTimeout(400);
    await page.screenshot({ path: `${screenshots}hub-${theme}-room.png` });
    await press('Escape');
    await expectAt('Acervo: Papers (2 de 2)');
    await page.getByRole('button', { name: 'Mostrar a conversa' }).click();
    await page.getByRole('complementary', { name: 'Conversa com o assistente' }).waitFor();
    await page.waitForTimeout(600);
    await page.screenshot({ path: `${screenshots}hub-${theme}-drawer.png` });
    await press('Escape');
    await press('Escape');
    expect(problems).toEqual([]);
  });
});
