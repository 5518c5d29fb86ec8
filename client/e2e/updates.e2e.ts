import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { readDeployment } from '../build/deployment.ts';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';
import type { HostStandIn } from './hostStandIn.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);

const rui = { name: 'Rui Prado', email: `rui-${run}@example.com`, password: 'versao-nova-15' };

let context: BrowserContext;
let page: Page;
let host: HostStandIn;
let problems: string[];

const footer = () => page.getByLabel('Versão do aplicativo');
const menu = () => page.locator('.account-menu');

beforeAll(async () => {
  ({ context, host, page, problems } = await openAppPage());
});

afterAll(async () => {
  await context?.close();
});

describe('the update control in the account menu', () => {
  it('offers a newer version, asks to confirm, and shows a failed installation', async () => {
    host.updateOffer = '1.0.15';
    await signUpThroughLogin(page, appOrigin, rui);

    await page.getByRole('button', { name: 'Sua conta' }).click();
    const offer = footer().getByRole('button', { name: 'Atualizar para v1.0.15' });
    await offer.waitFor();
    expect(await footer().textContent()).toMatch(/^v1\.0\.14 · [0-9a-f]{7}( local)? · Desktop/);
    expect(host.calls).toContainEqual({ command: 'update_check', args: { timeout_ms: 15_000 } });
    await menu().screenshot({ path: `${screenshots}update-available.png` });

    await offer.click();
    const confirm = footer().getByRole('alert');
    expect(await confirm.textContent()).toContain('Salve seus rascunhos. O app será reiniciado.');
    await menu().screenshot({ path: `${screenshots}update-confirm.png` });

    host.updateInstallError = 'The installation was cancelled';
    await footer().getByRole('button', { name: 'Instalar v1.0.15 e reiniciar' }).click();
    const failure = footer().getByRole('alert');
    await expect.poll(() => failure.textContent()).toBe('Não foi possível atualizar. Tente novamente ou baixe no site.');
    const link = footer().getByRole('link', { name: 'baixe no site' });
    expect(await link.getAttribute('href')).toBe(readDeployment().downloadPage);
    await footer().getByRole('button', { name: 'Buscar atualização' }).waitFor();
    await menu().screenshot({ path: `${screenshots}update-error.png` });

    // The link goes to the user's browser through the host, and the app stays where it is.
    await link.click();
    await expect
      .poll(() => host.calls.filter((call) => call.command === 'open_url').map((call) => call.args.url))
      .toEqual([readDeployment().downloadPage]);
    expect(page.url()).toBe(`${appOrigin}/`);

    const offered = host.calls.find((call) => call.command === 'update_download_and_install');
    expect(offered?.args).toHaveProperty('rid');
    expect(host.calls.map((call) => call.command)).not.toContain('restart_app');
    expect(problems).toEqual([]);
  });
});
