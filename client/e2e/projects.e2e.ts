import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';
import type { HostStandIn } from './hostStandIn.ts';

const appOrigin = inject('appOrigin');
const apiOrigin = inject('apiOrigin');
const run = Date.now().toString(36);
const SESSION_KEY = 'cacada_ativa_v1';
const MINUTE = 60_000;
const leo = { name: 'Leo Martins', email: `leo-${run}@example.com`, password: 'projeto-do-leo-42' };

let context: BrowserContext;
let host: HostStandIn;
let page: Page;
let problems: string[];

/** Calls tevra-server as the signed-in user, with the token the vault holds. */
async function callApi<T>(path: string, method = 'GET', body?: unknown): Promise<T> {
  const { token } = JSON.parse(host.vault ?? '{}') as { token: string };
  const response = await fetch(`${apiOrigin}/api/v1${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${await response.text()}`);
  return (response.status === 204 ? null : await response.json()) as T;
}

const goTo = async (route: string) => page.evaluate((hash) => (window.location.hash = hash), `/${route}`);
const lede = () => page.locator('.guidance-lede');
const notice = () => page.locator('.projects-notice');
const levelBox = () => page.locator('.projects-level');

beforeAll(async () => {
  ({ context, host, page, problems } = await openAppPage(false, { firstRun: 'keep' }));
  await page.setViewportSize({ width: 1400, height: 900 });
});

afterAll(async () => {
  await context?.close();
});

describe('projects and the day on the Núcleo', { timeout: 240_000 }, () => {
  it('reads an empty day, then an overdue card as the next step', async () => {
    await signUpThroughLogin(page, appOrigin, leo);
    await page.getByRole('button', { name: 'Pular' }).click();
    await expect.poll(() => lede().textContent(), { timeout: 20_000 }).toBe('Nada vencendo, nada esperando. Escolha um corredor ou peça algo ao assistente.');
    await page.locator('#nucleo-title').getByText(/^(Bom dia|Boa tarde|Boa noite), Leo\.$/).waitFor();

    const { card } = await callApi<{ card: { id: string } }>('/board/cards', 'POST', { title: 'Revisar orçamento', difficulty: 2, list: 'Doing' });
    await callApi(`/board/cards/${card.id}`, 'PATCH', { due: new Date(Date.now() - 60 * MINUTE).toISOString() });
    await expect.poll(() => lede().textContent(), { timeout: 20_000 }).toBe('Um passo no seu dia. Começo pelo que venceu.');
    const next = page.locator('.guidance-next');
    await next.getByText('PRÓXIMO PASSO · TRABALHO').waitFor();
    await next.getByText('Revisar orçamento').waitFor();
    await next.getByText('Prazo vencido').waitFor();
    await next.getByRole('button', { name: 'Iniciar sessão de foco' }).waitFor();
    await page.screenshot({ path: `${screenshots}projects-nucleo-guidance.png` });
    expect(problems).toEqual([]);
  });

  it('creates a project, a task on the board, adopts the card and sets a goal with its preview', async () => {
    await goTo('projects');
    await page.getByText('Nenhum projeto ainda.').waitFor();
    await page.getByRole('button', { name: 'Novo projeto' }).click();
    await page.getByLabel('Nome do projeto').fill('  Festa de aniversário  ');
    await page.getByLabel('Descrição do projeto').fill('Tudo para sábado.');
    await page.getByRole('button', { name: 'Criar projeto' }).click();
    await expect.poll(() => notice().textContent()).toContain('Projeto criado.');
    await page.getByRole('heading', { name: 'Festa de aniversário' }).waitFor();

    await page.getByRole('button', { name: 'Nova tarefa' }).click();
    await page.getByLabel('Título da tarefa').fill('Comprar balões');
    await page.getByLabel('Etiquetas separadas por vírgula').fill('compras, compras, festa');
    await page.getByRole('button', { name: 'Criar tarefa' }).click();
    await expect.poll(() => notice().textContent()).toContain('Tarefa criada no board e vinculada ao projeto.');
    const tasks = page.getByRole('region', { name: 'Tarefas do projeto' });
    await tasks.getByText('Comprar balões').waitFor();

    await page.getByRole('button', { name: 'Vincular tarefa' }).click();
    const choice = page.getByLabel('Tarefa do board');
    await expect.poll(() => choice.locator('option').allTextContents()).toEqual(['Escolha uma tarefa', 'Revisar orçamento · Em andamento · 0min']);
    await choice.selectOption({ label: 'Revisar orçamento · Em andamento · 0min' });
    await page.getByRole('button', { name: 'Vincular selecionada' }).click();
    await expect.poll(() => notice().textContent()).toContain('Tarefa vinculada ao projeto.');
    await tasks.getByText('Revisar orçamento').waitFor();
    await page.getByRole('heading', { name: 'Tarefas (2)' }).waitFor();

    await page.getByRole('button', { name: 'Nova meta' }).click();
    await page.getByLabel('Título da meta').fill('Primeira meia hora');
    const target = page.getByLabel('Alvo absoluto futuro em minutos');
    await target.fill('0');
    await page.getByText('O alvo precisa ser maior que o total atual de 0min. Assim, a recompensa considera somente minutos futuros.').waitFor();
    await expect.poll(() => page.getByRole('button', { name: 'Criar meta' }).isDisabled()).toBe(true);
    await target.fill('1');
    await page.getByText('Prévia informativa: +5 pontos. O servidor calcula e confirma o valor final.').waitFor();
    await page.getByRole('button', { name: 'Criar meta' }).click();
    await expect.poll(() => notice().textContent()).toContain('Meta criada.');
    await page.getByText('Metas de foco (1)').waitFor();
    await page.getByText('faltam 1min').waitFor();
    await expect.poll(() => levelBox().textContent()).toContain('NÍVEL 1 · SEMENTE');
    await page.screenshot({ path: `${screenshots}projects-detail.png`, fullPage: true });
    expect(problems).toEqual([]);
  });

  it('logs a focus session on a project task and moves its minutes, the goal and the level progress', async () => {
    await page.getByRole('button', { name: 'Iniciar Sessão de foco em Comprar balões' }).click();
    const dialog = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await dialog.getByRole('button', { name: '20′ Foco estendido' }).click();
    await dialog.getByRole('button', { name: /Só o cronômetro/ }).click();
    await page.getByTitle('Sessão de foco em curso: abrir o painel').waitFor();

    // The session began 2 minutes ago: the controller reads its start from storage on reload.
    await page.evaluate(
      ({ key, minutes }) => {
        const session = JSON.parse(localStorage.getItem(key) ?? 'null') as { startedAt: number };
        localStorage.setItem(key, JSON.stringify({ ...session, startedAt: session.startedAt - minutes * 60_000 }));
      },
      { key: SESSION_KEY, minutes: 2 },
    );
    await page.reload();
    await page.getByTitle('Sessão de foco em curso: abrir o painel').click();
    await page.getByRole('dialog', { name: 'Sessão de foco' }).getByRole('button', { name: 'Registrar tempo' }).click();
    await page.getByRole('dialog', { name: 'Confirmar' }).getByRole('button', { name: 'Cancelar' }).click();

    await expect.poll(() => levelBox().textContent(), { timeout: 20_000 }).toContain('2min de foco registrado');
    await expect.poll(() => levelBox().textContent()).toContain('Faltam 28min para o próximo nível. 6%');
    const tasks = page.getByRole('region', { name: 'Tarefas do projeto' });
    await tasks.getByText('2min de foco').waitFor();
    const goals = page.getByRole('region', { name: 'Metas do projeto' });
    await goals.getByText('Alcançada').waitFor();
    await goals.getByText('+5 pontos').waitFor();
    await page.getByText('Registros recentes de foco (1)').click();
    await page.getByText('Sessão de foco', { exact: true }).last().waitFor();
    await page.screenshot({ path: `${screenshots}projects-after-focus.png`, fullPage: true });

    const [project] = await callApi<{ id: string }[]>('/projects');
    const detail = await callApi<{ total_minutes: number; goals: { status: string }[] }>(`/projects/${project!.id}`);
    expect(detail.total_minutes).toBe(2);
    expect(detail.goals.map((goal) => goal.status)).toEqual(['ACHIEVED']);
    expect(problems).toEqual([]);
  });

  it('drops a finished card from the Núcleo and names the card in progress next', async () => {
    const board = await callApi<{ columns: { cards: { id: string; title: string }[] }[] }>('/board');
    const late = board.columns.flatMap((column) => column.cards).find((card) => card.title === 'Revisar orçamento')!;
    await goTo('game');
    await expect.poll(() => lede().textContent(), { timeout: 20_000 }).toBe('Um passo no seu dia. Começo pelo que venceu.');
    await callApi(`/board/cards/${late.id}/move`, 'POST', { list: 'Done' });
    await callApi(`/board/cards/${(await callApi<{ card: { id: string } }>('/board/cards', 'POST', { title: 'Montar a playlist', difficulty: 1, list: 'Doing' })).card.id}`, 'PATCH', { desc: 'Músicas da festa' });
    await expect.poll(() => lede().textContent(), { timeout: 20_000 }).toBe('Um passo no seu dia. Começo pelo mais urgente.');
    await page.locator('.guidance-next').getByText('Montar a playlist').waitFor();
    await page.locator('.guidance-next').getByText('Em andamento').waitFor();
    await page.screenshot({ path: `${screenshots}projects-nucleo-after.png` });
    expect(problems).toEqual([]);
  });
});
