import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const api = `${inject('apiOrigin')}/api/v1`;
const run = Date.now().toString(36);
const rui = { name: 'Rui Tavares', email: `rui-${run}@example.com`, password: 'teclado-sem-mouse-8' };

const THEMES = ['noturno', 'sistema', 'calmo', 'contraste'] as const;
type ThemeId = (typeof THEMES)[number];
const THEME_KEY = 'qv:theme-v1';

/** The WCAG 2.0, 2.1 and 2.2 rules of levels A and AA; best-practice rules are left out. */
const WCAG_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
/** What fails the run; moderate and minor findings are counted but let through. */
const BLOCKING = new Set(['critical', 'serious']);

/**
 * axe-core's own bundle, run through the debugging protocol as a function body: the page's content
 * policy stays as strict as in the app (a script tag would be refused by it).
 */
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

interface Finding {
  rule: string;
  impact: string;
  targets: string[];
}

let context: BrowserContext;
let page: Page;
let problems: string[];
let token = '';
/** Every finding of every scan, for the figures printed at the end. */
const allFindings: { screen: string; theme: ThemeId; finding: Finding }[] = [];

async function serverCall<T>(path: string, method = 'GET', body?: unknown): Promise<T> {
  const response = await fetch(`${api}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(response.ok, `${method} ${path} answered ${response.status}`).toBe(true);
  return (response.status === 204 ? null : await response.json()) as T;
}

/** Switches the theme the way the theme picker does, without a reload. */
async function useTheme(theme: ThemeId): Promise<void> {
  await page.evaluate(
    ([id, key]) => {
      localStorage.setItem(key!, id!);
      document.documentElement.dataset.theme = id;
      document.documentElement.style.colorScheme = id === 'calmo' ? 'light' : 'dark';
    },
    [theme, THEME_KEY],
  );
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

async function scan(): Promise<Finding[]> {
  const loaded = await page.evaluate(() => 'axe' in window);
  if (!loaded) await page.evaluate(new Function(axeSource) as () => void);
  return page.evaluate(async (tags) => {
    const axe = (window as unknown as { axe: { run(context: Document, options: object): Promise<AxeResults> } }).axe;
    interface AxeNode {
      target: unknown[];
      any: { data?: { fgColor?: string; bgColor?: string; contrastRatio?: number } | null }[];
    }
    interface AxeResults {
      violations: { id: string; impact: string | null; nodes: AxeNode[] }[];
    }
    // A contrast finding names its colours, so the theme's token at fault can be found.
    const where = (node: AxeNode) => {
      const colours = node.any.find((check) => check.data?.contrastRatio !== undefined)?.data;
      const target = node.target.join(' ');
      return colours ? `${target} ${colours.fgColor} on ${colours.bgColor} ${colours.contrastRatio}:1` : target;
    };
    const results = await axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return results.violations.map((violation) => ({
      rule: violation.id,
      impact: violation.impact ?? 'unknown',
      targets: violation.nodes.map(where),
    }));
  }, WCAG_TAGS);
}

/** Scans the screen as it stands in every theme; answers the blocking findings by theme. */
async function scanInEveryTheme(screen: string): Promise<Partial<Record<ThemeId, Finding[]>>> {
  const blocking: Partial<Record<ThemeId, Finding[]>> = {};
  for (const theme of THEMES) {
    await useTheme(theme);
    const findings = await scan();
    for (const finding of findings) allFindings.push({ screen, theme, finding });
    const serious = findings.filter((finding) => BLOCKING.has(finding.impact));
    if (serious.length > 0) blocking[theme] = serious;
  }
  await page.screenshot({ path: `${screenshots}a11y-${screen.replaceAll(' ', '-')}-contraste.png` });
  return blocking;
}

const goTo = (hash: string) => page.evaluate((target) => (window.location.hash = target), hash);
const column = (name: string) => page.getByRole('region', { name: `Coluna ${name}` });
const dialog = () => page.getByRole('dialog');

interface Screen {
  name: string;
  /** Brings the screen up from the Núcleo or the screen before it. */
  open(): Promise<void>;
  /** Leaves it so the next screen starts from a known place. */
  close?(): Promise<void>;
}

const SIGNED_OUT: Screen[] = [
  {
    name: 'login',
    open: async () => {
      await page.goto(`${appOrigin}/#/game`);
      await page.getByRole('dialog', { name: 'Entre no tesseract' }).waitFor();
    },
  },
  {
    name: 'login com erro',
    open: async () => {
      await page.getByLabel('Email').fill('ninguem@example.com');
      await page.getByLabel('Senha', { exact: true }).fill('senha-errada-1');
      await page.getByRole('button', { name: 'Entrar', exact: true }).click();
      await page.getByRole('alert').waitFor();
    },
  },
  {
    name: 'criar conta',
    open: async () => {
      await page.getByRole('tab', { name: 'Criar conta' }).click();
      await page.getByLabel('Nome').waitFor();
    },
  },
  {
    name: 'verificacao de conexao',
    open: async () => {
      await goTo('/native-check');
      await page.waitForTimeout(300);
    },
  },
];

/** Shelves the hub can fly to, whether their page is built yet or not. */
const SHELVES = [
  'study',
  'study/revisao',
  'projects',
  'wishes',
  'routines',
  'papers',
  'memories',
  'journey',
  'analytics',
  'integrations',
];

const SIGNED_IN: Screen[] = [
  {
    name: 'boas-vindas',
    open: () => dialog().getByRole('button', { name: 'Pular' }).waitFor(),
    close: async () => {
      await dialog().getByRole('button', { name: 'Pular' }).click();
      await dialog().waitFor({ state: 'detached' });
    },
  },
  { name: 'nucleo', open: () => goTo('/game').then(() => page.getByRole('heading', { name: `Olá, ${rui.name}` }).waitFor()) },
  {
    name: 'menu da conta',
    open: () => page.getByRole('button', { name: 'Sua conta' }).click(),
    close: () => page.getByRole('button', { name: 'Sua conta' }).click(),
  },
  { name: 'quadro', open: () => goTo('/board').then(() => column('To Do').locator('[data-board-card]').first().waitFor()) },
  {
    name: 'menu de mover cartao',
    open: () => page.getByRole('button', { name: 'Mover Conferir extrato' }).click(),
    close: () => page.getByRole('button', { name: 'Mover Conferir extrato' }).click(),
  },
  {
    name: 'editor de cartao',
    open: () => page.locator('[data-board-card]', { hasText: 'Conferir extrato' }).locator('.board-card-title').click(),
    close: async () => {
      await page.keyboard.press('Escape');
      await dialog().waitFor({ state: 'detached' });
    },
  },
  {
    name: 'confirmacao de arquivar',
    open: async () => {
      await page.getByRole('button', { name: 'Ações em massa' }).click();
      await column('To Do').getByRole('button', { name: 'todos' }).click();
      await page.getByRole('toolbar').getByRole('button', { name: /Arquivar/ }).click();
      await dialog().waitFor();
    },
    close: async () => {
      await dialog().getByRole('button', { name: 'Cancelar' }).click();
      await page.getByRole('button', { name: 'Sair da seleção' }).click();
    },
  },
  {
    name: 'inicio de sessao de foco',
    open: async () => {
      await page.getByRole('button', { name: 'Caçar' }).click();
      await page.getByRole('dialog', { name: 'Iniciar sessão de foco' }).waitFor();
    },
    close: async () => {
      await page.keyboard.press('Escape');
      await dialog().waitFor({ state: 'detached' });
    },
  },
  {
    name: 'conversa aberta sobre o quadro',
    open: async () => {
      await page.getByRole('button', { name: 'Mostrar a conversa' }).click();
      await page.getByRole('complementary', { name: 'Conversa com o assistente' }).waitFor();
    },
    close: async () => {
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await expect.poll(() => page.locator('aside.drawer').getAttribute('aria-hidden')).toBe('true');
    },
  },
  { name: 'assistente', open: () => goTo('/architect').then(() => page.waitForTimeout(500)) },
  { name: 'notas', open: () => goTo('/notes').then(() => page.waitForTimeout(500)) },
  ...SHELVES.map((shelf) => ({
    name: `estante ${shelf.replace('/', ' ')}`,
    open: () => goTo(`/${shelf}`).then(() => page.waitForTimeout(500)),
  })),
  { name: 'sala de leitura', open: () => goTo('/papers/42').then(() => page.waitForTimeout(500)) },
];

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
});

afterAll(async () => {
  const byImpact: Record<string, number> = {};
  for (const { finding } of allFindings) byImpact[finding.impact] = (byImpact[finding.impact] ?? 0) + 1;
  const rules = [...new Set(allFindings.map(({ finding }) => `${finding.impact} ${finding.rule}`))].sort();
  console.info(`axe findings over the screen × theme table, by impact: ${JSON.stringify(byImpact)}\n${rules.join('\n')}`);
  await context?.close();
});

describe('every screen in every theme passes axe with no critical or serious finding', () => {
  it.each(SIGNED_OUT)('signed out: $name', async (screen) => {
    await screen.open();
    try {
      expect(await scanInEveryTheme(screen.name)).toEqual({});
    } finally {
      await screen.close?.();
    }
  });

  it('a new account with cards on its board', async () => {
    await page.goto(`${appOrigin}/#/game`);
    await page.evaluate(() => localStorage.clear());
    await signUpThroughLogin(page, appOrigin, rui);
    const login = await fetch(`${api}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: rui.email, password: rui.password }),
    });
    token = ((await login.json()) as { token: string }).token;
    for (const title of ['Conferir extrato', 'Marcar dentista']) {
      await serverCall('/board/cards', 'POST', { title, difficulty: 2 });
    }
  });

  it.each(SIGNED_IN)('signed in: $name', async (screen) => {
    await screen.open();
    try {
      expect(await scanInEveryTheme(screen.name)).toEqual({});
    } finally {
      await screen.close?.();
    }
    expect(problems).toEqual([]);
  });
});
