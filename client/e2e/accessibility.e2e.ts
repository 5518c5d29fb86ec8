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
  // With reduced motion nothing fades: a colour still on its way would be scanned one theme behind.
  const fading = await page.evaluate(
    () => document.getAnimations().filter((animation) => animation instanceof CSSTransition).length,
  );
  expect(fading, `transitions running after switching to ${theme}`).toBe(0);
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
    // The light theme over the hub is where contrast has gone wrong before; its picture is kept.
    if (theme === 'calmo') {
      await page.screenshot({ path: `${screenshots}a11y-${screen.replaceAll(' ', '-')}-calmo.png` });
      // axe cannot read colours over a drawing: the light theme hides the scene, so text sits on its own page colour.
      const drawn = await page
        .locator('.qv-tess canvas')
        .evaluateAll((canvases) => canvases.filter((canvas) => getComputedStyle(canvas).display !== 'none').length);
      expect(drawn, 'scene canvases shown in the light theme').toBe(0);
    }
    for (const finding of findings) allFindings.push({ screen, theme, finding });
    const serious = findings.filter((finding) => BLOCKING.has(finding.impact));
    if (serious.length > 0) blocking[theme] = serious;
  }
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
  ({ context, page, problems } = await openAppPage(false, { firstRun: 'keep' }));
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

const focusedName = () =>
  page.evaluate(() => {
    const element = document.activeElement;
    return element ? (element.getAttribute('aria-label') ?? element.textContent ?? '').trim() : '';
  });
const focusInside = (selector: string) =>
  page.evaluate((within) => document.activeElement?.closest(within) !== null, selector);

describe('dialogs and menus by keyboard alone', () => {
  it('the account menu closes on Escape, gives the focus back to its button, and the board stays', async () => {
    const welcome = dialog().getByRole('button', { name: 'Pular' });
    if ((await welcome.count()) > 0) await welcome.click();
    await goTo('/board');
    await column('To Do').waitFor();
    await page.getByRole('button', { name: 'Sua conta' }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('switch', { name: 'Atalhos de uma tecla (0–6)' }).waitFor();
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
    expect(await page.getByRole('switch').count()).toBe(0);
    expect(await page.evaluate(() => window.location.hash)).toBe('#/board');
    expect(await focusedName()).toBe('Sua conta');
  });

  it('the focus start dialog keeps the focus while open, closes on Escape and gives it back to its opener', async () => {
    await page.getByRole('button', { name: 'Caçar' }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Iniciar sessão de foco' }).waitFor();
    await expect.poll(() => focusInside('[role="dialog"]')).toBe(true);
    for (let press = 0; press < 12; press += 1) {
      await page.keyboard.press('Tab');
      expect(await focusInside('[role="dialog"]')).toBe(true);
    }
    await page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
    expect(await focusedName()).toContain('Caçar');
    expect(await page.evaluate(() => window.location.hash)).toBe('#/board');
  });

  it("the card editor gives the focus back to the card's title, not its handle", async () => {
    const title = page.locator('[data-board-card]', { hasText: 'Conferir extrato' }).locator('.board-card-title');
    await title.focus();
    await page.keyboard.press('Enter');
    await dialog().waitFor();
    await page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
    expect(await title.evaluate((element) => element === document.activeElement)).toBe(true);
  });

  it('the bulk-archive confirmation holds the focus, closes on Escape and gives it back to its opener', async () => {
    await page.getByRole('button', { name: 'Ações em massa' }).click();
    await column('To Do').getByRole('button', { name: 'todos' }).click();
    const archive = page.getByRole('toolbar').getByRole('button', { name: /Arquivar/ });
    await archive.focus();
    await page.keyboard.press('Enter');
    await dialog().waitFor();
    for (let press = 0; press < 4; press += 1) {
      await page.keyboard.press('Tab');
      expect(await focusInside('[role="dialog"]')).toBe(true);
    }
    await page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
    expect(await archive.evaluate((element) => element === document.activeElement)).toBe(true);
    expect(await column('To Do').locator('[data-board-card]').count()).toBeGreaterThan(0);
    await page.getByRole('button', { name: 'Sair da seleção' }).click();
  });

  it('the drawer gives the focus back to its toggle', async () => {
    const toggle = page.getByRole('button', { name: 'Mostrar a conversa' });
    await toggle.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('complementary', { name: 'Conversa com o assistente' }).waitFor();
    await expect.poll(() => focusInside('aside.drawer')).toBe(true);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator('aside.drawer').getAttribute('aria-hidden')).toBe('true');
    expect(await focusedName()).toBe('Mostrar a conversa');
  });
});

describe('hostile and odd texts on the board', () => {
  const hostile = [
    ['a right-to-left override', 'fatura\u202Egpj.exe', 'fatura\uFFFDgpj.exe'],
    ['markup', '<img src=x onerror=alert(1)><b>negrito</b>', '<img src=x onerror=alert(1)><b>negrito</b>'],
    ['isolates and right-to-left letters', '\u2067שלום\u2069 mundo', '\uFFFDשלום\uFFFD mundo'],
  ] as const;

  it('shows every hostile title as literal, isolated text after a reload', async () => {
    for (const [, title] of hostile) await serverCall('/board/cards', 'POST', { title, difficulty: 1 });
    await page.reload();
    for (const [what, , shown] of hostile) {
      const face = page.locator('[data-board-card] .board-card-title bdi', { hasText: shown.slice(-6) }).first();
      await face.waitFor();
      expect(await face.textContent(), what).toBe(shown);
    }
    expect(await page.locator('[data-board-card] img, [data-board-card] b').count()).toBe(0);
    expect(problems).toEqual([]);
  });

  it.each([
    ['a NUL character', 'antes\u0000depois', 'O texto não pode conter o caractere nulo (NUL): title.'],
    ['100,000 characters', 'x'.repeat(100_000), ''],
  ])('the server refuses a title with %s in Portuguese', async (_case, title, message) => {
    const response = await fetch(`${api}/board/cards`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({ title, difficulty: 1 }),
    });
    expect([413, 422]).toContain(response.status);
    const { detail } = (await response.json()) as { detail: { msg: string }[] | string };
    const words = typeof detail === 'string' ? detail : detail.map((item) => item.msg).join('\n');
    expect(words).toMatch(/[ãçéíóú]|caractere|título|Título/);
    if (message) expect(words).toBe(message);
  });
});
