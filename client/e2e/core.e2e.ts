import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots } from './appPage.ts';
import type { HostStandIn } from './hostStandIn.ts';

const appOrigin = inject('appOrigin');
const apiOrigin = inject('apiOrigin');
const run = Date.now().toString(36);

const caio = { name: 'Caio Prado', email: `caio-${run}@example.com`, password: 'ponte-de-ferro-88' };

let context: BrowserContext;
let page: Page;
let host: HostStandIn;
let problems: string[];

/** Publishes an event to the signed-in user's stream through the server's test route. */
async function publish(token: string, event: object): Promise<void> {
  const response = await fetch(`${apiOrigin}/api/v1/_test/publish`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: JSON.stringify(event),
  });
  expect(response.status).toBe(204);
}

function sessionToken(): string {
  if (host.vault === null) throw new Error('the vault is empty');
  return (JSON.parse(host.vault) as { token: string }).token;
}

const streamChip = () => page.getByTitle('Canal de eventos em tempo real');

beforeAll(async () => {
  ({ context, host, page, problems } = await openAppPage());
});

afterAll(async () => {
  await context?.close();
});

describe('the client core, end to end', () => {
  it('the connection check reaches the real server from the app\'s origin', async () => {
    await page.goto(`${appOrigin}/#/native-check`);
    await page.getByRole('heading', { name: 'Prova técnica do tevra' }).waitFor();
    expect(await page.getByText('App: desktop').count()).toBe(1);
    expect(await page.getByText(`Origem: ${appOrigin}`).count()).toBe(1);
    expect(await page.getByText(`API: ${apiOrigin}/api/v1`).count()).toBe(1);
    await page.getByRole('button', { name: 'Verificar conexão' }).click();
    const outcome = page.getByRole('status');
    await outcome.waitFor();
    expect(await outcome.textContent()).toBe('Conexão disponível. Cadastro público aberto.');
    await page.screenshot({ path: `${screenshots}connection-check.png` });

    await page.getByRole('link', { name: 'Voltar para o app' }).click();
    await page.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
    expect(problems).toEqual([]);
  });

  it('after sign-in the stream goes live, brings the server\'s events, and closes on sign-out', async () => {
    const created = await fetch(`${apiOrigin}/api/v1/auth/signup`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(caio),
    });
    expect(created.status).toBe(201);
    await page.goto(`${appOrigin}/#/game`);
    await page.getByLabel('Email').fill(caio.email);
    await page.getByLabel('Senha', { exact: true }).fill(caio.password);
    await page.getByRole('button', { name: 'Entrar' }).click();
    await page.getByRole('heading', { name: `Olá, ${caio.name}` }).waitFor();

    await page.getByText('AO VIVO').waitFor();
    await page.getByText(/^Estudo: (disponível|desativado)$/).waitFor();
    await publish(sessionToken(), { event_type: 'QUEST', event: 'COMPLETED', metadata: { title: 'Ler um artigo' } });
    await page.getByText('Último evento: QUEST.COMPLETED').waitFor();
    await page.screenshot({ path: `${screenshots}signed-in-live.png` });

    await page.getByRole('button', { name: 'Sair' }).click();
    await page.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
    expect(await streamChip().count()).toBe(0);
    expect(host.calls).toContainEqual({ command: 'schedule_focus', args: { deadline: null } });
    expect(problems).toEqual([]);
  });

  it('sends links to other sites to the user\'s browser and keeps the app where it is', async () => {
    await page.goto(`${appOrigin}/#/native-check`);
    await page.getByRole('heading', { name: 'Prova técnica do tevra' }).waitFor();
    await page.evaluate(() => {
      const link = document.createElement('a');
      link.href = 'https://example.com/artigo?x=1';
      link.textContent = 'artigo';
      document.querySelector('main')!.append(link);
    });
    await page.getByRole('link', { name: 'artigo' }).click();
    await expect.poll(() => host.calls.filter((call) => call.command === 'open_url')).toEqual([
      { command: 'open_url', args: { url: 'https://example.com/artigo?x=1' } },
    ]);
    expect(page.url()).toBe(`${appOrigin}/#/native-check`);
    expect(problems).toEqual([]);
  });
});
