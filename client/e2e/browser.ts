import { mkdtempSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import type { BrowserContext, Page } from 'playwright-core';

/** Debian's Chromium; the tests never download a browser. */
const CHROMIUM = '/usr/bin/chromium';

const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

/**
 * A headless Chromium with a profile of its own under `scratchDir`, sized like the main window.
 * It asks for reduced motion unless `moving`: the hub then jumps and forms its panels at once
 * (the moving scene has its own tests), and the software-rendered scene stays idle.
 */
export function launchBrowser(scratchDir: string, moving = false): Promise<BrowserContext> {
  return chromium.launchPersistentContext(mkdtempSync(join(scratchDir, 'chromium-')), {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 1280, height: 860 },
    locale: 'pt-BR',
    reducedMotion: moving ? 'no-preference' : 'reduce',
  });
}

/**
 * Collects what must never happen on a page: uncaught errors and content-policy refusals.
 * The list is read at the end of a test and must be empty.
 */
export function watchForProblems(page: Page): string[] {
  const problems: string[] = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && /Content Security Policy/i.test(message.text())) {
      problems.push(`policy: ${message.text()}`);
    }
  });
  return problems;
}
