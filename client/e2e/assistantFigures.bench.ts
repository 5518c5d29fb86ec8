/**
 * Figures for the assistant page with a long conversation, in headless Chromium against
 * tevra-server:
 * - a conversation of 80 messages (what the device keeps) and one of 200 stored on the device:
 *   time from opening the page to the last message painted, the long tasks on the way, and the
 *   JS heap the open page holds after a garbage collection;
 * - while an answer streams over that conversation, every interval between animation frames and
 *   every long task: the local agent showing a board of 300 cards, and a long answer streamed in
 *   small pieces at a model's pace (replayed in the page, since the local agent sends its answer
 *   at once).
 * The figures are printed, not judged: the shared test machine is too noisy for a timing to pass
 * or fail a run.
 * Run: npx vitest run --config e2e/bench.config.ts e2e/assistantFigures.bench.ts
 */
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import type { CDPSession, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';
import type { AppPage } from './appPage.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const bia = { name: 'Bia Lopes', email: `bia-conversa-${run}@example.com`, password: 'conversa-muito-longa-9' };
const CONVERSATION_ID = 'conversa-longa';
const BOARD_CARDS = 300;
const OPENINGS = 3;
const PAGE = '.tess-focus .assistant-page';

let app: AppPage;
let page: Page;
let cdp: CDPSession;
let token = '';

// ---------------------------------------------------------------------------------------------
// A realistic conversation: short questions, and answers with task lists, progress bars, stats,
// event rows, marks, links, long paragraphs, tool panels and now and then a quiz.

const LISTS = ['To Do', 'Doing', 'Done'];
const TITLES = ['Revisar relatório trimestral', 'Preparar apresentação', 'Ler artigo sobre redes', 'Responder e-mails', 'Planejar sprint'];
const QUESTIONS = ['Status', 'Resumo do board', 'Cards atrasados', 'O que concluí esta semana?', 'Me explica o que falta no projeto?'];

function cardLine(index: number): string {
  const due = index % 3 === 0 ? ` — venceu 2026-03-0${(index % 9) + 1}T18:00 (${30 + index}.5h atrás)` : index % 3 === 1 ? ` — vence 12/0${(index % 9) + 1} 09:30 (em ${index + 4}h)` : '';
  return `- (${[1, 2, 3, 5, 8, 13, 21][index % 7]}) ${TITLES[index % TITLES.length]} ${index} [${LISTS[index % 3]}]${due} (ID: ${(0xabc000 + index).toString(16)})`;
}

function taskListAnswer(seed: number): string {
  const lines = [`🔴 **Atrasados** (${4})`, ...[0, 1, 2, 3].map((i) => cardLine(seed + i)), '', `📋 **Doing** (${6})`];
  for (let i = 4; i < 10; i += 1) lines.push(cardLine(seed + i));
  lines.push('', 'Quer que eu mova algum deles para **Done**? Posso também `criar` novas tarefas.');
  return lines.join('\n');
}

function statusAnswer(seed: number): string {
  return [
    '## Seu dia',
    '⚔️ *Status* ⚔️',
    `EXP: \`███████░░░\` ${1200 + seed}/2000 (${60 + (seed % 30)}%)`,
    `Stamina: \`█████░░░░░\` ${50 + (seed % 40)}/100 (${50 + (seed % 40)}%)`,
    `💪 FOR: \`${10 + (seed % 7)}\` 🧠 INT: \`${14 + (seed % 5)}\` ⚡ AGI: \`${8 + (seed % 3)}\``,
    '───────────',
    `[09:1${seed % 10} 13/12] CARD.MOVED — ${TITLES[seed % TITLES.length]} foi para Doing`,
    `[10:4${seed % 10} 13/12] EXP.GAINED — tarefa concluída`,
    `+${20 + seed} EXP — Sessão de foco de 25 min`,
    `-5 EXP — Prazo perdido em ${TITLES[(seed + 1) % TITLES.length]}`,
    'Veja o guia em https://exemplo.org/guia/produtividade/semana-' + seed + '?ref=assistente para mais detalhes.',
  ].join('\n');
}

const PARAGRAPH =
  'Para fechar a semana com folga, vale começar pelas tarefas que já venceram e que dependem só de você: ' +
  'elas liberam energia para o resto. Depois, agrupe as leituras em um bloco de foco de 50 minutos, ' +
  'anote as dúvidas no próprio card e deixe a **revisão final** para amanhã cedo, quando a cabeça está descansada. ' +
  'Se algo travar, me peça para `quebrar a tarefa` em passos menores; eu crio os cards e coloco os prazos.';

function longAnswer(seed: number): string {
  return [`### Plano sugerido ${seed}`, PARAGRAPH, '', `- primeiro: ${TITLES[seed % 5]}`, `- depois: ${TITLES[(seed + 2) % 5]}`, '', PARAGRAPH, '', PARAGRAPH].join('\n');
}

function quizAnswer(): string {
  const quiz = {
    questions: [
      { q: 'Qual camada entrega pacotes entre redes?', options: ['Enlace', 'Rede', 'Transporte'], answer: 1, explanation: 'A camada de rede roteia.' },
      { q: 'TCP garante…', options: ['entrega ordenada', 'baixa latência'], answer: 0 },
    ],
  };
  return ['Preparei um quiz rápido:', '```a2ui:quiz', JSON.stringify(quiz), '```', 'Bons estudos!'].join('\n');
}

interface StoredMessage {
  id: string;
  role: 'user' | 'assistant';
  content: string;
  tools?: { id: string; name: string; args: string; result?: string }[];
  reasoning?: string;
}

function conversation(count: number): StoredMessage[] {
  const messages: StoredMessage[] = [];
  for (let index = 0; messages.length < count; index += 1) {
    messages.push({ id: `u${index}`, role: 'user', content: QUESTIONS[index % QUESTIONS.length]! });
    const kind = index % 5;
    const answer: StoredMessage = { id: `a${index}`, role: 'assistant', content: '', reasoning: 'Pergunta: o quadro.' };
    if (kind === 0) {
      answer.content = 'No quadro: 4 tarefas em To Do, 6 em Doing.';
      answer.tools = [{ id: `t${index}`, name: 'view_board', args: '{}', result: taskListAnswer(index) }];
    } else if (kind === 1) {
      answer.content = statusAnswer(index);
      answer.tools = [{ id: `t${index}`, name: 'get_player_status', args: '{}', result: statusAnswer(index + 1) }];
    } else if (kind === 2) {
      answer.content = longAnswer(index);
    } else if (kind === 3) {
      answer.content = 'Pronto, criei a tarefa.';
      answer.tools = [{ id: `t${index}`, name: 'create_card', args: '{"title":"Revisar"}', result: `✅ Tarefa criada: Revisar ${index} (ID: ${(0xdef000 + index).toString(16)})` }];
    } else {
      answer.content = index % 10 === 4 ? quizAnswer() : taskListAnswer(index);
    }
    messages.push(answer);
  }
  return messages.slice(0, count);
}

// ---------------------------------------------------------------------------------------------
// Measuring in the page.

const percentile = (values: number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? Number.NaN;
};
const median = (values: number[]) => percentile(values, 0.5);

async function serverCall<T>(path: string, method: string, body: unknown): Promise<T> {
  const response = await fetch(`${api}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: JSON.stringify(body),
  });
  expect(response.ok, `${method} ${path} answered ${response.status}`).toBe(true);
  return (await response.json()) as T;
}

/**
 * A board of 300 cards. Creating a card through the API costs energy, and a new account has enough
 * for about 20, so one card is created through the API (overdue, so that the answer shows
 * deadlines) and the rest are copies of its row written straight into the server's database.
 */
async function seedBoard(): Promise<void> {
  const created = await serverCall<{ card: { id: string } }>('/board/cards', 'POST', { title: 'Tarefa 0', difficulty: 1, list: 'To Do' });
  await serverCall(`/board/cards/${created.card.id}`, 'PATCH', { due: '2026-01-05' });
  const copies = `
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${BOARD_CARDS - 1})
    INSERT INTO cards (id, user_id, title, list, position, difficulty, description, due, minutes, created_at, updated_at)
    SELECT lower(hex(randomblob(16))), user_id, '${TITLES[0]} ' || i, CASE i % 2 WHEN 0 THEN 'To Do' ELSE 'Doing' END,
           position + i, CASE i % 5 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 5 ELSE 8 END, '',
           CASE WHEN i % 3 = 0 THEN due END, 0, created_at, updated_at
    FROM cards, n WHERE cards.id = '${created.card.id}';`;
  execFileSync('sqlite3', [join(inject('scratchDir'), 'server-data', 'tevra-server.db'), copies]);
}

/** Stores a conversation on the device as the page keeps it, open and with the voice off. */
async function seed(messages: StoredMessage[]): Promise<void> {
  await page.evaluate(
    ({ id, stored }) => {
      localStorage.setItem(
        'arquiteto_sessions_v1',
        JSON.stringify([{ id, title: 'Conversa longa', titleEdited: true, titled: true, updatedAt: Date.now() }]),
      );
      localStorage.setItem('arquiteto_active_v1', id);
      localStorage.setItem(`arquiteto_chat_v1:${id}`, JSON.stringify(stored));
      localStorage.setItem('arquiteto_voice_v1', '0');
    },
    { id: CONVERSATION_ID, stored: messages },
  );
}

/** The Núcleo, freshly loaded: no assistant page in memory. */
async function atHome(): Promise<void> {
  await page.goto(`${appOrigin}/#/`);
  await page.getByRole('heading', { name: `Olá, ${bia.name}` }).waitFor();
}

async function heapUsed(): Promise<number> {
  await cdp.send('HeapProfiler.collectGarbage');
  const usage = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number };
  return usage.usedSize;
}

/** Opens the assistant page and answers the ms until the frame after `count` messages are in it, and the long tasks meanwhile. */
function openAndPaint(count: number): Promise<{ ms: number; longTasks: number[] }> {
  return page.evaluate(
    ({ wanted, selector }) =>
      new Promise<{ ms: number; longTasks: number[] }>((resolve, reject) => {
        const longTasks: number[] = [];
        const observer = new PerformanceObserver((list) => list.getEntries().forEach((entry) => longTasks.push(entry.duration)));
        observer.observe({ type: 'longtask' });
        window.setTimeout(() => reject(new Error(`${wanted} messages did not appear within 30 s`)), 30_000);
        const start = performance.now();
        window.location.hash = '/architect';
        const check = () => {
          if (document.querySelectorAll(`${selector} .chat-message`).length < wanted) {
            requestAnimationFrame(check);
            return;
          }
          requestAnimationFrame(() => {
            const ms = performance.now() - start;
            window.setTimeout(() => {
              observer.disconnect();
              resolve({ ms, longTasks });
            }, 100);
          });
        };
        requestAnimationFrame(check);
      }),
    { wanted: count, selector: PAGE },
  );
}

/** Starts recording every animation-frame interval and long task in the page. */
function startFrameRecorder(): Promise<void> {
  return page.evaluate(() => {
    const probe = { gaps: [] as number[], longTasks: [] as number[], stop: false };
    (window as unknown as { frameProbe: typeof probe }).frameProbe = probe;
    new PerformanceObserver((list) => list.getEntries().forEach((entry) => probe.longTasks.push(entry.duration))).observe({
      type: 'longtask',
    });
    let last = -1;
    const tick = (now: number) => {
      if (last >= 0) probe.gaps.push(now - last);
      last = now;
      if (!probe.stop) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

function stopFrameRecorder(): Promise<{ gaps: number[]; longTasks: number[] }> {
  return page.evaluate(() => {
    const probe = (window as unknown as { frameProbe: { gaps: number[]; longTasks: number[]; stop: boolean } }).frameProbe;
    probe.stop = true;
    return { gaps: probe.gaps, longTasks: probe.longTasks };
  });
}

function reportFrames(name: string, { gaps, longTasks, busy }: Watched): void {
  const kinds = Object.entries(busy).map(([kind, ms]) => `${kindName(kind)} ${ms.toFixed(0)}`);
  console.info(
    `${name}: ${gaps.length} frames, max ${Math.max(...gaps).toFixed(1)} ms, p95 ${percentile(gaps, 0.95).toFixed(1)} ms, ` +
      `${gaps.filter((gap) => gap > 50).length} over 50 ms; long tasks ${longTasks.length}` +
      (longTasks.length > 0 ? ` (max ${Math.max(...longTasks).toFixed(0)} ms)` : '') +
      `; main thread ms: ${kinds.join(', ')}`,
  );
}

/** The page's main-thread time spent in script, style, layout and all tasks so far, in ms. */
async function mainThreadTimes(): Promise<Record<string, number>> {
  const { metrics } = (await cdp.send('Performance.getMetrics')) as { metrics: { name: string; value: number }[] };
  const wanted = ['ScriptDuration', 'RecalcStyleDuration', 'LayoutDuration', 'TaskDuration'];
  return Object.fromEntries(metrics.filter(({ name }) => wanted.includes(name)).map(({ name, value }) => [name, value * 1000]));
}

const busySince = (before: Record<string, number>, after: Record<string, number>) =>
  Object.fromEntries(Object.entries(after).map(([name, value]) => [name, value - (before[name] ?? 0)]));
const kindName = (metric: string) => metric.replace('Duration', '').replace('RecalcStyle', 'Style');

interface Watched {
  gaps: number[];
  longTasks: number[];
  /** Main-thread ms spent while watching, by kind. */
  busy: Record<string, number>;
}

async function sendAndWatch(text: string): Promise<Watched> {
  const cell = page.locator(PAGE);
  const field = cell.getByRole('textbox', { name: 'Escreva sua mensagem…' });
  const before = await cell.locator('.chat-message').count();
  await field.fill(text);
  const busyBefore = await mainThreadTimes();
  await startFrameRecorder();
  await field.press('Enter');
  // The answer is the message after the new question; it is done when it is no longer busy.
  const answer = cell.locator('.chat-message').nth(before + 1);
  await answer.waitFor();
  await expect.poll(() => answer.getAttribute('aria-busy'), { timeout: 60_000 }).toBe('false');
  await page.waitForTimeout(300);
  const frames = await stopFrameRecorder();
  return { ...frames, busy: busySince(busyBefore, await mainThreadTimes()) };
}

/**
 * Replaces the page's fetch of the agent run with a stream of `text` in small pieces, a few ms
 * apart, as a model writes; every other request goes to the server.
 */
function replayRunAtModelPace(text: string, pieceChars: number, everyMs: number): Promise<void> {
  return page.evaluate(
    ({ answer, size, interval }) => {
      const original = window.fetch.bind(window);
      window.fetch = (input, init) => {
        const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
        if (!url.includes('/chat/agui')) return original(input, init);
        const encoder = new TextEncoder();
        const event = (value: object) => encoder.encode(`data: ${JSON.stringify(value)}\n\n`);
        const body = new ReadableStream<Uint8Array>({
          start(controller) {
            controller.enqueue(event({ type: 'RUN_STARTED' }));
            controller.enqueue(event({ type: 'TEXT_MESSAGE_START', messageId: 'm' }));
            let at = 0;
            const next = () => {
              if (at >= answer.length) {
                controller.enqueue(event({ type: 'TEXT_MESSAGE_END', messageId: 'm' }));
                controller.enqueue(event({ type: 'RUN_FINISHED' }));
                controller.close();
                return;
              }
              controller.enqueue(event({ type: 'TEXT_MESSAGE_CONTENT', messageId: 'm', delta: answer.slice(at, at + size) }));
              at += size;
              window.setTimeout(next, interval);
            };
            next();
          },
        });
        return Promise.resolve(new Response(body, { status: 200, headers: { 'Content-Type': 'text/event-stream' } }));
      };
    },
    { answer: text, size: pieceChars, interval: everyMs },
  );
}

beforeAll(async () => {
  app = await openAppPage();
  page = app.page;
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.emulateMedia({ reducedMotion: 'reduce' });
  cdp = await app.context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await signUpThroughLogin(page, appOrigin, bia);
  const login = await fetch(`${api}/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: bia.email, password: bia.password }),
  });
  token = ((await login.json()) as { token: string }).token;
});

afterAll(async () => {
  await app?.context.close();
});

describe('the assistant page with a long conversation', () => {
  it('paints stored conversations of 80 and 200 messages', async () => {
    // Loads the page's code once, so that each opening measures the page and not the download.
    await seed(conversation(2));
    await atHome();
    await openAndPaint(2);

    // Two messages: what opening the page costs with next to nothing in it.
    for (const count of [2, 80, 200]) {
      const times: number[] = [];
      const heaps: number[] = [];
      const busy: Record<string, number>[] = [];
      let longest = 0;
      for (let opening = 0; opening < OPENINGS; opening += 1) {
        await seed(conversation(count));
        await atHome();
        const before = await heapUsed();
        const busyBefore = await mainThreadTimes();
        const { ms, longTasks } = await openAndPaint(count);
        busy.push(busySince(busyBefore, await mainThreadTimes()));
        times.push(ms);
        longest = Math.max(longest, ...longTasks);
        heaps.push((await heapUsed()) - before);
      }
      expect(await page.locator(`${PAGE} .chat-message`).count()).toBe(count);
      const kept = await page.evaluate((id) => (JSON.parse(localStorage.getItem(`arquiteto_chat_v1:${id}`) ?? '[]') as unknown[]).length, CONVERSATION_ID);
      const kinds = Object.keys(busy[0] ?? {}).map((kind) => `${kindName(kind)} ${median(busy.map((entry) => entry[kind] ?? 0)).toFixed(0)}`);
      console.info(
        `${count} messages: painted ${median(times).toFixed(0)} ms after opening (median of ${OPENINGS}: ${times.map((t) => t.toFixed(0)).join(', ')}); ` +
          `longest task ${longest.toFixed(0)} ms; main thread ms (median): ${kinds.join(', ')}; ` +
          `heap held by the open page ${(median(heaps) / 1_048_576).toFixed(1)} MB; kept on the device afterwards: ${kept}`,
      );
    }
    await page.screenshot({ path: `${screenshots}architect-long-conversation.png` });
  }, 240_000);

  it('stays responsive while the local agent shows a board of 300 cards', async () => {
    await seedBoard();
    await seed(conversation(80));
    await atHome();
    await openAndPaint(80);
    const frames = await sendAndWatch('mostre o board');
    expect(await page.locator(`${PAGE} .tool-panel`).last().locator('.a2ui-card-item').count()).toBe(BOARD_CARDS);
    reportFrames(`local agent, board of ${BOARD_CARDS} cards over 80 messages`, frames);
  }, 180_000);

  it('stays responsive while a long answer streams in small pieces', async () => {
    await seed(conversation(80));
    await atHome();
    await openAndPaint(80);
    const answer = [taskListAnswer(1), statusAnswer(2), longAnswer(3), taskListAnswer(4), longAnswer(5), statusAnswer(6), longAnswer(7)].join('\n\n');
    await replayRunAtModelPace(answer, 6, 4);
    const frames = await sendAndWatch('Me explica o que falta no projeto?');
    expect(await page.locator(`${PAGE} .chat-answer`).last().textContent()).toContain('Plano sugerido 7');
    reportFrames(`answer of ${answer.length} characters in pieces of 6 every 4 ms over 80 messages`, frames);
  }, 180_000);
});
