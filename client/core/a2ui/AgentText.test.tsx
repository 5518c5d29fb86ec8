import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { NATIVE_ERROR_EVENT } from '../events';
import { interceptExternalLinks } from '../bridge/linkInterception';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import { AgentText } from './AgentText';

declare global {
  interface Window {
    pwned?: number;
  }
}

let host: FakeHost;

beforeEach(() => {
  host = installFakeHost();
  delete window.pwned;
});

afterEach(() => {
  cleanup();
  host.uninstall();
  window.location.hash = '';
});

/** Elements that could run, load or style anything; agent text must never produce one. */
const LIVE_ELEMENTS = 'script, style, link, iframe, frame, object, embed, img, svg, math, form, input, base, meta';

function expectInert(container: HTMLElement) {
  expect(container.querySelectorAll(LIVE_ELEMENTS)).toHaveLength(0);
  for (const element of container.querySelectorAll('*')) {
    const handlers = element.getAttributeNames().filter((name) => /^on/i.test(name));
    expect(handlers, element.outerHTML).toEqual([]);
  }
  for (const anchor of container.querySelectorAll('a')) {
    expect(anchor.getAttribute('href')).toMatch(/^https?:\/\//i);
  }
  expect(window.pwned).toBeUndefined();
}

describe('hostile text', () => {
  it.each([
    ['a script tag', '<script>window.pwned = 1</script>', '<script>window.pwned = 1</script>'],
    ['an event-handler attribute', '<img src=x onerror="window.pwned=1">', '<img src=x onerror="window.pwned=1">'],
    [
      'an HTML link to a script address',
      '<a href="javascript:window.pwned=1">clique</a>',
      '<a href="javascript:window.pwned=1">clique</a>',
    ],
    ['a Markdown link to a script address', '[clique](javascript:window.pwned=1)', '[clique](javascript:window.pwned=1)'],
    ['a bare script address', 'javascript:window.pwned=1', 'javascript:window.pwned=1'],
    ['a data address', 'data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==', 'data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg=='],
    [
      'a web address breaking out of its attribute',
      'https://example.com/"><script>window.pwned=1</script>',
      'example.com"><script>window.pwned=1</script>',
    ],
    [
      'markup nested in bold and code',
      '**<b onmouseover="window.pwned=1">x</b>** `<svg onload=window.pwned=1>`',
      '<b onmouseover="window.pwned=1">x</b> <svg onload=window.pwned=1>',
    ],
    ['marks nested in marks', '**a *<i>b</i>* c**', '*a <i>b</i> c*'],
    [
      'an unterminated fence holding a script',
      '```a2ui:quiz\n<script>window.pwned=1</script>',
      '<script>window.pwned=1</script>',
    ],
    [
      'a fence of broken JSON holding a script',
      '```a2ui:flashcards\n{"cards": [<script>window.pwned=1</script>\n```',
      '{"cards": [<script>window.pwned=1</script>',
    ],
    [
      'a task line holding markup',
      '- (5) <svg onload=window.pwned=1> [<style>*{}</style>] — venceu 2026-03-01T18:00 (30h atrás)',
      '<svg onload=window.pwned=1><style>*{}</style>venceu 01/03 18:00 · há 1 dia',
    ],
    [
      'an event row and a points line holding markup',
      '[10:00:00] CARD.MOVED — <img src=x onerror=window.pwned=1>\n+5 EXP — <iframe src="javascript:window.pwned=1">',
      '10:00:00CARD.MOVED<img src=x onerror=window.pwned=1>+5 pontos<iframe src="javascript:window.pwned=1">',
    ],
    ['a heading of markup', '## <script>window.pwned=1</script>:', '<script>window.pwned=1</script>'],
  ])('shows %s as text', (_case, content, shown) => {
    const { container } = render(<AgentText content={content} />);
    expectInert(container);
    expect(container.textContent).toContain(shown);
  });

  it('shows the texts of a hostile quiz and flashcards as text, answers and backs included', () => {
    const quiz = {
      questions: [
        {
          q: '<img src=x onerror="window.pwned=1">',
          options: ['<script>window.pwned=2</script>', '<a href="javascript:window.pwned=3">b</a>'],
          answer: 0,
          explanation: '<iframe src="javascript:window.pwned=4"></iframe>',
        },
      ],
    };
    const flashcards = { cards: [{ front: '<svg onload="window.pwned=5">', back: '<style>body{display:none}</style>' }] };
    const content = `\`\`\`a2ui:quiz\n${JSON.stringify(quiz)}\n\`\`\`\n\`\`\`a2ui:flashcards\n${JSON.stringify(flashcards)}\n\`\`\``;
    const { container } = render(<AgentText content={content} />);

    fireEvent.click(screen.getByRole('button', { name: '<a href="javascript:window.pwned=3">b</a>' }));
    fireEvent.click(screen.getByRole('button', { name: /pergunta/ }));

    expectInert(container);
    for (const shown of [quiz.questions[0]!.q, quiz.questions[0]!.explanation, flashcards.cards[0]!.back]) {
      expect(container.textContent).toContain(shown);
    }
  });
});

describe('links', () => {
  it('hands an HTTPS address to the browser once, with or without the document link rule', async () => {
    const stop = interceptExternalLinks(document);
    const { rerender } = render(<AgentText content="Veja https://example.com/docs/guia?x=1 agora" />);
    const link = screen.getByRole('link', { name: 'example.com/docs/guia' });
    expect(link.getAttribute('title')).toBe('https://example.com/docs/guia?x=1');
    expect(link.getAttribute('target')).toBe('_blank');
    expect(link.getAttribute('rel')).toContain('noreferrer');

    fireEvent.click(link);
    stop();
    rerender(<AgentText content="Veja https://example.com/b" />);
    fireEvent.click(screen.getByRole('link', { name: 'example.com/b' }));

    await waitFor(() => expect(host.calls).toHaveLength(2));
    expect(host.calls).toEqual([
      { command: 'open_url', args: { url: 'https://example.com/docs/guia?x=1' } },
      { command: 'open_url', args: { url: 'https://example.com/b' } },
    ]);
  });

  it.each([
    ['a plain HTTP address', 'http://example.com/a'],
    ['an address carrying credentials', 'https://ana:segredo@example.com/'],
  ])('refuses %s through the native error channel, opening nothing', async (_case, address) => {
    const errors: string[] = [];
    const onError = (event: Event) => errors.push((event as CustomEvent<string>).detail);
    window.addEventListener(NATIVE_ERROR_EVENT, onError);
    render(<AgentText content={address} />);

    fireEvent.click(screen.getByRole('link'));

    await waitFor(() => expect(errors).toEqual(['Link externo inválido.']));
    window.removeEventListener(NATIVE_ERROR_EVENT, onError);
    expect(host.calls).toEqual([]);
  });
});

describe('task lists', () => {
  const content = [
    'Seu quadro:',
    '🔴 **Atrasados** (2):',
    '- (5) Relatório [Doing] — venceu 2026-03-01T18:00 (30.5h atrás) (ID: 0a1b2c3d)',
    '- (21) Migração do banco de dados legado [Backlog] — venceu ontem',
    '- (1) Café [To Do] — vence 07/04 09:30 (em 5h)',
    '- (3) Sem prazo [To Do]',
  ].join('\n');

  it('shows the title, the overdue badge, the count and each card with its deadline', () => {
    render(<AgentText content={content} />);
    const list = screen.getByRole('group', { name: 'Atrasados' });
    const head = list.querySelector('header');
    expect(head?.textContent).toBe('Atrasados2 vencidos4 tarefas');
    expect(within(list).getAllByRole('listitem').map((row) => row.textContent)).toEqual([
      '5RelatórioDoingvenceu 01/03 18:00 · há 1 dia',
      '21Migração do banco de dados legadoBacklogvenceu',
      '1CaféTo Dovence 07/04 09:30 · em 5h',
      '3Sem prazoTo Do',
    ]);
    expect(within(list).getByText('Migração do banco de dados legado').getAttribute('title')).toBe(
      'Migração do banco de dados legado',
    );
    expect(within(list).getByText('venceu 01/03 18:00 · há 1 dia').className).toContain('tone-bad');
    expect(within(list).getByText('vence 07/04 09:30 · em 5h').className).toContain('tone-warn');
  });

  it('is titled "Cards" without a header and has no badge when nothing is overdue', () => {
    render(<AgentText content="- (2) A [To Do]" />);
    expect(screen.getByRole('group', { name: 'Cards' }).querySelector('header')?.textContent).toBe('Cards1 tarefas');
  });

  it('leads to the board', () => {
    render(<AgentText content={content} />);
    fireEvent.click(screen.getByRole('button', { name: 'Abrir Tarefas' }));
    expect(window.location.hash).toBe('#/board');
  });
});

describe('line widgets', () => {
  it('draws progress with pt-BR figures and a bar clamped to its track', () => {
    render(<AgentText content={'EXP: `██░░` 1500/20000 (7.5%)\nVida: `████` 130/100 (130%)'} />);
    const [exp, life] = screen.getAllByRole('progressbar');
    expect(exp?.parentElement?.textContent).toBe('EXP1.500/20.000 · 7,5%');
    expect((exp?.firstElementChild as HTMLElement).style.width).toBe('7.5%');
    expect((life?.firstElementChild as HTMLElement).style.width).toBe('100%');
    expect(life?.firstElementChild?.className).toContain('tone-bad');
  });

  it('draws stats, event rows, points, sections and rules, dropping identifier lines', () => {
    const { container } = render(
      <AgentText
        content={[
          '⚔️ *Missões* ⚔️',
          '❤️ HP: `90` · ⚡ ST: `12`',
          '[10:42:07] QUEST.DONE — Meta de leitura',
          '[10:43:00] ODD.THING',
          '-3 EXP — Atraso',
          'ID: 0a1b2c3d4e',
          '──────',
        ].join('\n')}
      />,
    );
    expect(container.querySelector('.a2ui-section')?.textContent).toBe('⚔️ Missões');
    expect([...container.querySelectorAll('.a2ui-stat')].map((chip) => chip.textContent)).toEqual(['❤️HP90', '⚡ST12']);
    expect(screen.getByText('QUEST.DONE').className).toContain('tone-gold');
    expect(screen.getByText('ODD.THING').className).toContain('tone-neutral');
    expect(screen.getByText('Meta de leitura').getAttribute('title')).toBe('Meta de leitura');
    expect(screen.getByText('-3 pontos').className).toBe('a2ui-points-loss');
    expect(container.querySelector('hr')).not.toBeNull();
    expect(container.textContent).not.toContain('0a1b2c3d4e');
  });

  it('breaks ordinary lines but not after the last one or after a bullet', () => {
    const { container } = render(<AgentText content={'um\n- item\ndois\n\ntrês'} />);
    const block = container.querySelector('.a2ui-text');
    expect([...(block?.childNodes ?? [])].map((node) => node.nodeName)).toEqual([
      '#text', 'BR', 'DIV', '#text', 'BR', 'BR', '#text',
    ]);
  });
});

describe('fenced blocks', () => {
  it('shows the first 400 characters of a body that is not JSON', () => {
    const body = `{${'x'.repeat(500)}`;
    const { container } = render(<AgentText content={`\`\`\`a2ui:quiz\n${body}\n\`\`\``} />);
    expect(container.querySelector('pre')?.textContent).toBe(body.slice(0, 400));
  });

  it.each([
    ['an unknown kind', '```a2ui:chart\n{"points": [1, 2]}\n```'],
    ['a quiz without questions', '```a2ui:quiz\n{"questions": []}\n```'],
    ['a quiz whose questions are malformed', '```a2ui:quiz\n{"questions": [{"q": 1}, {"options": ["a"]}, "x"]}\n```'],
    [
      'a quiz whose options are not all texts, so the answer index could point at the wrong one',
      '```a2ui:quiz\n{"questions": [{"q": "a", "options": [{"x": 1}, "b"], "answer": 1}]}\n```',
    ],
    ['flashcards without cards', '```a2ui:flashcards\n[1, 2]\n```'],
  ])('draws nothing for %s', (_case, content) => {
    const { container } = render(<AgentText content={content} />);
    expect(container.querySelector('.agent-text')?.textContent).toBe('');
  });
});
