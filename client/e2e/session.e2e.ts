import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots } from './appPage.ts';
import type { HostStandIn } from './hostStandIn.ts';

const appOrigin = inject('appOrigin');
const apiOrigin = inject('apiOrigin');
const run = Date.now().toString(36);

const ana = { name: 'Ana Lima', email: `ana-${run}@example.com`, password: 'lua-de-papel-42' };
const bia = { name: 'Bia Souza', email: `bia-${run}@example.com`, password: 'sol-de-vidro-17' };

let context: BrowserContext;
let page: Page;
let host: HostStandIn;
let problems: string[];

function vaultRecord(): { token: string; user: { user_id: string; email: string; name: string } } {
  if (host.vault === null) throw new Error('the vault is empty');
  return JSON.parse(host.vault);
}

const storedKeys = () => page.evaluate(() => Object.keys(localStorage).sort());
const notesUser = () => page.evaluate(() => JSON.parse(localStorage.getItem('notes_user') ?? 'null'));

async function greeting(name: string) {
  await page.getByRole('heading', { name: `Olá, ${name}` }).waitFor();
  await page.locator('body').waitFor(); // a new account's first-run step is skipped here
}

async function signInScreen() {
  await page.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
}

beforeAll(async () => {
  ({ context, host, page, problems } = await openAppPage());
});

afterAll(async () => {
  await context?.close();
});

describe('the session, end to end', () => {
  it('signs up, survives a reload, signs out, and keeps two accounts\' data apart', async () => {
    await page.goto(`${appOrigin}/`);
    await signInScreen();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('noturno');
    await page.screenshot({ path: `${screenshots}signed-out.png` });

    await page.getByRole('tab', { name: 'Criar conta' }).click();
    await page.getByLabel('Nome').fill(ana.name);
    await page.getByLabel('Email').fill(ana.email);
    await page.getByLabel('Senha', { exact: true }).fill(ana.password);
    await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
    await greeting(ana.name);

    const anaSession = vaultRecord();
    expect(anaSession.user).toMatchObject({ email: ana.email, name: ana.name });
    expect(anaSession.token).not.toBe('');
    expect(await notesUser()).toEqual(anaSession.user);

    const anaKeys = [`sistema_cache_v1:${anaSession.user.user_id}:x`, 'cacada_ativa_v1'];
    await page.evaluate((keys) => {
      for (const key of keys) localStorage.setItem(key, '{}');
      localStorage.setItem('qv:theme-v1', 'noturno');
    }, anaKeys);

    await page.reload();
    await greeting(ana.name);
    expect(await page.getByRole('heading', { name: 'Entre no tesseract' }).count()).toBe(0);
    expect(await storedKeys()).toEqual(expect.arrayContaining(anaKeys));
    await page.screenshot({ path: `${screenshots}signed-in.png` });

    await page.getByRole('button', { name: 'Sair' }).click();
    await signInScreen();
    expect(host.vault).toBeNull();
    expect(host.calls).toContainEqual({ command: 'schedule_focus', args: { deadline: null } });

    const created = await fetch(`${apiOrigin}/api/v1/auth/signup`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(bia),
    });
    expect(created.status).toBe(201);
    await page.getByLabel('Email').fill(bia.email);
    await page.getByLabel('Senha', { exact: true }).fill(bia.password);
    await page.getByRole('button', { name: 'Entrar' }).click();
    await greeting(bia.name);

    const biaSession = vaultRecord();
    expect(biaSession.user.email).toBe(bia.email);
    expect(await notesUser()).toEqual(biaSession.user);
    const keys = await storedKeys();
    for (const key of anaKeys) expect(keys).not.toContain(key);
    expect(keys).toContain('qv:theme-v1');

    const biaKeys = [`sistema_cache_v1:${biaSession.user.user_id}:x`, 'cacada_ativa_v1'];
    await page.evaluate((keys) => {
      for (const key of keys) localStorage.setItem(key, '{}');
    }, biaKeys);
    // Signing out revoked Ana's first token, so the vault gets a token from a new sign-in.
    const relogin = await fetch(`${apiOrigin}/api/v1/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: ana.email, password: ana.password }),
    });
    expect(relogin.status).toBe(200);
    const { token } = (await relogin.json()) as { token: string };
    host.vault = JSON.stringify({ ...anaSession, token });
    await page.reload();
    await greeting(ana.name);
    expect(await notesUser()).toEqual(anaSession.user);
    const afterSwitch = await storedKeys();
    for (const key of biaKeys) expect(afterSwitch).not.toContain(key);

    expect(problems).toEqual([]);
  });

  it('shows the server\'s refusal of a wrong password and stays signed out', async () => {
    host.vault = null;
    await page.goto(`${appOrigin}/`);
    await signInScreen();
    await page.getByLabel('Email').fill(ana.email);
    await page.getByLabel('Senha', { exact: true }).fill('not-the-password');
    await page.getByRole('button', { name: 'Entrar' }).click();
    const alert = page.getByRole('alert');
    await alert.waitFor();
    const refusal = await fetch(`${apiOrigin}/api/v1/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: ana.email, password: 'not-the-password' }),
    });
    expect(refusal.status).toBe(401);
    const { detail } = (await refusal.json()) as { detail: string };
    expect(await alert.textContent()).toBe(detail);
    expect(host.vault).toBeNull();
    expect(problems).toEqual([]);
  });
});
