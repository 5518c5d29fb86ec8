import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { BrowserContext, Page } from 'playwright-core';
import { inject } from 'vitest';
import { launchBrowser, watchForProblems } from './browser.ts';
import { installHostStandIn } from './hostStandIn.ts';
import type { HostStandIn } from './hostStandIn.ts';

/** Where the end-to-end tests leave their screenshots (not kept in git). */
export const screenshots = fileURLToPath(new URL('./screenshots/', import.meta.url));

export interface AppPage {
  context: BrowserContext;
  host: HostStandIn;
  page: Page;
  /** Uncaught errors and content-policy refusals seen on the page; must stay empty. */
  problems: string[];
}

/**
 * A fresh Chromium whose pages get the host stand-in, and one page in it, watched for problems.
 * The browser asks for reduced motion unless `moving`. A new account's first-run step is skipped
 * whenever it shows, unless the test takes it itself (`firstRun: 'keep'`).
 */
export async function openAppPage(moving = false, { firstRun = 'skip' }: { firstRun?: 'skip' | 'keep' } = {}): Promise<AppPage> {
  mkdirSync(screenshots, { recursive: true });
  const context = await launchBrowser(inject('scratchDir'), moving);
  const host = await installHostStandIn(context, inject('apiOrigin'));
  const page = await context.newPage();
  if (firstRun === 'skip') {
    await page.addLocatorHandler(page.locator('.onboarding-dialog'), (dialog) =>
      dialog.getByRole('button', { name: 'Pular' }).click(),
    );
  }
  return { context, host, page, problems: watchForProblems(page) };
}

export interface NewAccount {
  name: string;
  email: string;
  password: string;
}

/** Creates an account through the login screen and waits until its Núcleo greets it. */
export async function signUpThroughLogin(page: Page, appOrigin: string, account: NewAccount): Promise<void> {
  await page.goto(`${appOrigin}/`);
  await page.getByRole('tab', { name: 'Criar conta' }).click();
  await page.getByLabel('Nome').fill(account.name);
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Senha', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
  await page.getByRole('heading', { name: `Olá, ${account.name}` }).waitFor();
  // A check on the page gives a first-run handler (see openAppPage) its turn before keys are pressed.
  await page.locator('body').waitFor();
}
