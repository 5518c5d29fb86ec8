import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const ana = { name: 'Ana Prado', email: `ana-${run}@example.com`, password: 'conversa-com-o-agente-3' };
const CREATE_REQUEST = 'crie uma tarefa Revisar relatório com dificuldade 3';

let context: BrowserContext;
let page: Page;
let problems: string[];

const drawer = () => page.getByRole('complementary', { name: 'Conversa com o assistente' });
const composer = () => drawer().getByRole('textbox', { name: 'Escreva sua mensagem…' });
const column = (name: string) => page.getByRole('region', { name: `Coluna ${name}` });
const titlesIn = (name: string) => column(name).locator('.board-card-title').allTextContents();

async function openDrawer(): Promise<void> {
  await page.getByRole('button', { name: 'Mostrar a conversa' }).click();
  await composer().waitFor();
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.emulateMedia({ reducedMotion: 'reduce' });
});

afterAll(async () => {
  await context?.close();
});

describe('the assistant', () => {
  it('in the drawer over the board, creates a card through the stream', async () => {
    await signUpThroughLogin(page, appOrigin, ana);
    await page.keyboard.press('3');
    await column('To Do').waitFor();

    await openDrawer();
    await drawer().getByRole('button', { name: 'Todas', exact: false }).waitFor();
    // Watches the spoken answer on its way to the page without changing it.
    const speechAnswers: { status: number; type: string; bytes: number }[] = [];
    await page.route('**/chat/tts', async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      if (route.request().method() === 'POST') {
        speechAnswers.push({ status: response.status(), type: response.headers()['content-type'] ?? '', bytes: body.length });
      }
      await route.fulfill({ response, body });
    });
    await composer().fill(CREATE_REQUEST);
    await composer().press('Enter');
    await drawer().locator('.tool-panel.is-write', { hasText: 'Criar tarefa' }).waitFor();
    await drawer().locator('.chat-answer').last().waitFor();
    await expect.poll(() => drawer().getByRole('button', { name: 'Parar', exact: true }).count()).toBe(0);

    // The answer is read aloud: real audio from the server, playing in the page.
    await expect.poll(() => speechAnswers.length).toBe(1);
    expect(speechAnswers[0]).toMatchObject({ status: 200, type: expect.stringMatching(/^audio\//) });
    expect(speechAnswers[0]!.bytes).toBeGreaterThan(1000);
    await drawer().getByRole('button', { name: 'parar', exact: true }).waitFor();

    await expect.poll(() => titlesIn('To Do'), { timeout: 10_000 }).toContain('Revisar relatório');
    await page.screenshot({ path: `${screenshots}architect-drawer-board.png` });
    expect(problems).toEqual([]);
  });

  it('keeps the conversation across a reload, and a second conversation keeps its own', async () => {
    const answer = await drawer().locator('.chat-answer').last().textContent();
    await page.reload();
    await column('To Do').waitFor();
    await openDrawer();
    await drawer().getByText(CREATE_REQUEST).waitFor();
    expect(await drawer().locator('.chat-answer').last().textContent()).toBe(answer);

    await drawer().getByRole('button', { name: 'Nova conversa' }).click();
    await drawer().getByText('Pronto para conversar').waitFor();
    await drawer().getByRole('button', { name: 'Status', exact: true }).click();
    await drawer().locator('.tool-panel, .chat-answer').first().waitFor();
    await expect.poll(() => drawer().getByRole('button', { name: 'Parar', exact: true }).count()).toBe(0);
    expect(await drawer().getByText(CREATE_REQUEST).count()).toBe(0);

    await page.reload();
    await column('To Do').waitFor();
    await openDrawer();
    expect(await drawer().getByText(CREATE_REQUEST).count()).toBe(0);
    await drawer().getByRole('button', { name: /^Todas/ }).click();
    await page.getByRole('dialog', { name: 'Conversas' }).getByRole('button', { name: /^Geral/ }).click();
    await drawer().getByText(CREATE_REQUEST).waitFor();
    expect(problems).toEqual([]);
  });

  it('runs "Finalizar sprint" from the board in its own conversation, with the summary', async () => {
    await drawer().getByRole('button', { name: 'Fechar a conversa' }).click();
    const handle = page.getByRole('button', { name: 'Mover Revisar relatório' });
    await handle.focus();
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => titlesIn('Doing')).toContain('Revisar relatório');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => titlesIn('Done')).toContain('Revisar relatório');

    await page.getByRole('button', { name: /Finalizar sprint/ }).first().click();
    await page.getByRole('dialog').getByRole('button', { name: 'Finalizar sprint', exact: true }).click();
    await drawer().getByRole('tab', { name: 'Finalizar sprint', selected: true }).waitFor();
    const panel = drawer().locator('.tool-panel.is-write', { hasText: 'Finalizar sprint' });
    await panel.waitFor({ timeout: 15_000 });
    await expect.poll(() => drawer().getByRole('button', { name: 'Parar', exact: true }).count()).toBe(0);
    expect(await panel.getAttribute('class')).toContain('is-ok');
    expect((await drawer().locator('.chat-answer').last().textContent())?.length).toBeGreaterThan(0);
    await expect.poll(() => titlesIn('Done'), { timeout: 10_000 }).toEqual([]);
    await page.screenshot({ path: `${screenshots}architect-drawer-finalize.png` });
    expect(problems).toEqual([]);
  });

  it('shows the page in its corridor, with the measured first character', async () => {
    await page.evaluate(() => {
      window.location.hash = '/architect';
    });
    await expect.poll(() => page.title()).toBe('Assistente: Conversa: tevra');
    const cell = page.locator('.tess-focus .assistant-page');
    await cell.waitFor();
    const field = cell.getByRole('textbox', { name: 'Escreva sua mensagem…' });
    await field.fill('Resumo do board');
    const firstCharacterMs = await page.evaluate(
      () =>
        new Promise<number>((resolve, reject) => {
          window.setTimeout(() => reject(new Error('no answer appeared within 15 s')), 15_000);
          const list = document.querySelector('.tess-focus .assistant-page .chat-list');
          const answersBefore = document.querySelectorAll('.tess-focus .assistant-page .chat-answer').length;
          const start = performance.now();
          const observer = new MutationObserver(() => {
            if (document.querySelectorAll('.tess-focus .assistant-page .chat-answer').length > answersBefore) {
              observer.disconnect();
              resolve(performance.now() - start);
            }
          });
          observer.observe(list ?? document.body, { childList: true, subtree: true, characterData: true });
          const textarea = document.querySelector<HTMLTextAreaElement>('.tess-focus .assistant-page textarea');
          textarea?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
        }),
    );
    console.log(`send to first streamed character: ${firstCharacterMs.toFixed(1)} ms`);
    await expect.poll(() => cell.getByRole('button', { name: 'Parar', exact: true }).count()).toBe(0);
    await page.screenshot({ path: `${screenshots}architect-page.png` });

    await page.setViewportSize({ width: 760, height: 900 });
    await cell.getByRole('button', { name: 'Conversas' }).click();
    await page.getByRole('dialog', { name: 'Conversas' }).getByRole('region', { name: 'AVA da faculdade' }).waitFor();
    await page.screenshot({ path: `${screenshots}architect-page-narrow-list.png` });
    expect(problems).toEqual([]);
  });
});
