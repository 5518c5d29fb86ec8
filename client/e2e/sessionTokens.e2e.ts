import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, signUpThroughLogin } from './appPage.ts';
import type { HostStandIn } from './hostStandIn.ts';

const appOrigin = inject('appOrigin');
const apiOrigin = inject('apiOrigin');
const run = Date.now().toString(36);

let context: BrowserContext;
let page: Page;
let host: HostStandIn;

function vaultToken(): string {
  if (host.vault === null) throw new Error('the vault is empty');
  return (JSON.parse(host.vault) as { token: string }).token;
}

const modulesStatus = async (token: string) =>
  (await fetch(`${apiOrigin}/api/v1/modules`, { headers: { Authorization: `Bearer ${token}` } })).status;

beforeAll(async () => {
  ({ context, host, page } = await openAppPage());
});

afterAll(async () => {
  await context?.close();
});

describe('tokens on the server, end to end', () => {
  it('opens the live stream with a single-use ticket, never the token, and refuses the ticket again', async () => {
    const streamUrls: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/api/v1/events/stream?')) streamUrls.push(request.url());
    });
    await signUpThroughLogin(page, appOrigin, {
      name: 'Caio Reis',
      email: `caio-${run}@example.com`,
      password: 'mar-de-vidro-31',
    });
    await page.getByTitle('Canal de eventos em tempo real').getByText('AO VIVO').waitFor();

    const token = vaultToken();
    expect(streamUrls.length).toBeGreaterThan(0);
    for (const url of streamUrls) {
      expect(url).toMatch(/\?ticket=[\w-]+$/);
      expect(url).not.toContain(token);
    }
    const reused = await (await fetch(streamUrls[0]!)).text();
    expect(reused).toContain('event: auth-expired');
  });

  it('revokes the token on the server when the user signs out', async () => {
    const token = vaultToken();
    expect(await modulesStatus(token)).toBe(200);
    await page.getByRole('button', { name: 'Sair' }).click();
    await page.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
    await expect.poll(() => modulesStatus(token), { timeout: 5000 }).toBe(401);
  });
});
