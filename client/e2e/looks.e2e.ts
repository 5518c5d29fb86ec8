import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots } from './appPage.ts';

const appOrigin = inject('appOrigin');

const THEMES = ['noturno', 'sistema', 'calmo', 'contraste'] as const;

let context: BrowserContext;
let page: Page;
let problems: string[];

async function storeTheme(theme: string) {
  await page.goto(`${appOrigin}/#/native-check`);
  await page.evaluate((id) => localStorage.setItem('qv:theme-v1', id), theme);
  await page.goto('about:blank');
}

const bodyBackground = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
});

afterAll(async () => {
  await context?.close();
});

describe('the look of the signed-out window', () => {
  it.each(THEMES)('shows the login screen in the theme "%s"', async (theme) => {
    await storeTheme(theme);
    await page.goto(`${appOrigin}/#/game`);
    await page.getByRole('dialog', { name: 'Entre no tesseract' }).waitFor();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe(theme);
    await page.getByLabel('Email').focus();
    await page.waitForTimeout(700);
    await page.screenshot({ path: `${screenshots}login-${theme}.png` });
    expect(problems).toEqual([]);
  });

  it('paints a stored "contraste" before the app\'s code runs, with no flash of the default theme', async () => {
    await storeTheme('contraste');
    await page.route('**/assets/*.js', (route) => route.abort());
    try {
      await page.goto(`${appOrigin}/#/game`, { waitUntil: 'domcontentloaded' });
      expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('contraste');
      expect(await bodyBackground()).toBe('rgb(0, 0, 0)');
      expect(await page.locator('meta[name="theme-color"]').getAttribute('content')).toBe('#000000');
      await page.screenshot({ path: `${screenshots}first-paint-contraste.png` });
    } finally {
      await page.unroute('**/assets/*.js');
    }
  });

  it('holds still and gives finger-sized fields in a narrow window that asks for reduced motion', async () => {
    await storeTheme('noturno');
    await page.setViewportSize({ width: 720, height: 860 });
    await page.emulateMedia({ reducedMotion: 'reduce' });
    try {
      await page.goto(`${appOrigin}/#/game`);
      await page.getByRole('dialog', { name: 'Entre no tesseract' }).waitFor();
      const panel = await page.locator('.gate-panel').evaluate((el) => getComputedStyle(el).animationName);
      expect(panel).toBe('none');
      const email = await page.getByLabel('Email').evaluate((el) => {
        const style = getComputedStyle(el);
        return { height: el.getBoundingClientRect().height, fontSize: style.fontSize };
      });
      expect(email.height).toBeGreaterThanOrEqual(44);
      expect(email.fontSize).toBe('16px');
      await page.screenshot({ path: `${screenshots}login-narrow.png` });
    } finally {
      await page.emulateMedia({ reducedMotion: null });
      await page.setViewportSize({ width: 1280, height: 860 });
    }
  });

  it('reads an unknown stored theme as "noturno" before and after the app starts', async () => {
    await storeTheme('neon');
    await page.goto(`${appOrigin}/#/game`);
    await page.getByRole('dialog', { name: 'Entre no tesseract' }).waitFor();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('noturno');
  });
});
