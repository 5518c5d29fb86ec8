import { describe, expect, it } from 'vitest';
import { accountInitial } from './accountInitial';
import { breadcrumb } from './breadcrumb';
import { compassEntries } from './compassEntries';
import { commandKeyOf, footHint } from './footHint';
import { AT, HUB, SHELVES } from './hudFixture';

const trail = (target: keyof typeof AT) =>
  breadcrumb(AT[target], SHELVES, HUB).map((c) => (c.route !== undefined ? `${c.text}→${c.route}` : c.current ? `[${c.text}]` : c.text));

describe('the breadcrumb', () => {
  it.each([
    ['home', ['[NÚCLEO]']],
    ['board', ['NÚCLEO→game', 'TRABALHO→board', '[QUADRO]']],
    ['projects', ['NÚCLEO→game', 'TRABALHO→board', '[PROJETOS]']],
    ['papers', ['NÚCLEO→game', '[ACERVO]']],
    ['paperRoom', ['NÚCLEO→game', 'ACERVO→papers', '[LEITURA]']],
    ['projectsRoom', ['NÚCLEO→game', 'TRABALHO→board', 'PROJETOS→projects', '[LEITURA]']],
  ] as const)('at %s reads %j', (target, expected) => {
    expect(trail(target)).toEqual(expected);
  });
});

describe('the footer hint', () => {
  it.each([
    ['home', 'Setas ← ↑ → ↓ entram nos corredores · 0–6 saltam · Ctrl+K fala com o assistente'],
    ['paperRoom', 'Esc volta à estante'],
    ['projects', 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo'],
    ['papers', 'Esc volta ao Núcleo · Ctrl+K fala com o assistente'],
  ] as const)('at %s reads %j on Linux', (target, hint) => {
    expect(footHint(AT[target], SHELVES, commandKeyOf('Linux x86_64'))).toBe(hint);
  });

  it.each([
    ['Linux x86_64', 'Ctrl+K'],
    ['Win32', 'Ctrl+K'],
    ['', 'Ctrl+K'],
    ['MacIntel', '⌘K'],
  ])('names the command key on %j as %s', (platform, key) => {
    expect(commandKeyOf(platform)).toBe(key);
    expect(footHint(AT.home, SHELVES, commandKeyOf(platform))).toContain(`· ${key} fala com o assistente`);
  });
});

describe('the compass entries', () => {
  it('run objetivos, estudo, Núcleo, trabalho, acervo, assistente, você with their areas', () => {
    expect(compassEntries(HUB.corridors, SHELVES, null).map((e) => `${e.area}:${e.label}`)).toEqual([
      'n:Objetivos',
      'w:Estudo',
      'c:Núcleo',
      'e:Trabalho',
      's:Acervo',
      'f:Assistente',
      'b:Você',
    ]);
  });

  it('mark the current place and close corridors without shelves', () => {
    const atHome = compassEntries(HUB.corridors, SHELVES, null);
    expect(atHome.filter((e) => e.current).map((e) => e.title)).toEqual(['Núcleo · Hoje']);
    const inWork = compassEntries(HUB.corridors, SHELVES, 'trabalho');
    expect(inWork.filter((e) => e.current).map((e) => e.title)).toEqual(['Trabalho · à direita']);
    const goals = inWork.find((e) => e.corridor === 'objetivos')!;
    expect(goals).toMatchObject({ disabled: true, title: 'Objetivos · acima · fechado nesta conta', keyCap: '↑' });
    expect(inWork.find((e) => e.corridor === null)?.keyCap).toBe('◆');
  });
});

describe('the account initial', () => {
  it.each([
    [{ name: 'ana Lima', email: 'zeca@example.com' }, 'A'],
    [{ name: '', email: 'élia@example.com' }, 'É'],
    [{ name: '  ', email: '' }, 'U'],
    [null, 'U'],
  ])('for %j is %s', (user, initial) => {
    expect(accountInitial(user)).toBe(initial);
  });
});
