import { describe, expect, it } from 'vitest';
import type { CardItem } from './blocks';
import { parseCardItem, parseCardListHeader } from './cardItem';

const card = (fields: Partial<CardItem>): CardItem => ({
  difficulty: 2,
  title: 'Tarefa',
  list: 'To Do',
  overdue: null,
  due: null,
  ago: null,
  ...fields,
});

describe('a task line', () => {
  it.each<[string, string, CardItem]>([
    [
      'an overdue card with an ISO deadline and hours ago',
      '- (5) Relatório [Doing] — venceu 2026-03-01T18:00:00Z (30.5h atrás)',
      card({ difficulty: 5, title: 'Relatório', list: 'Doing', overdue: true, due: '01/03 18:00', ago: 'há 1 dia' }),
    ],
    [
      'a card due ahead with a day and month and hours to go',
      '• (3) Ler capítulo 2 [To Do] — vence 07/04 09:30 (em 5.4h)',
      card({ difficulty: 3, title: 'Ler capítulo 2', list: 'To Do', overdue: false, due: '07/04 09:30', ago: 'em 5h' }),
    ],
    [
      'several days overdue, counted in whole days',
      '- (8) Deploy [Doing] — venceu ontem (71.9h atrás)',
      card({ difficulty: 8, title: 'Deploy', list: 'Doing', overdue: true, due: null, ago: 'há 2 dias' }),
    ],
    [
      'a deadline text with no date and no hours figure',
      '- (1) Café [Backlog] — vence amanhã',
      card({ difficulty: 1, title: 'Café', list: 'Backlog', overdue: false }),
    ],
    [
      'no deadline at all',
      '   - (13)   Migrar banco   [  Em revisão  ]',
      card({ difficulty: 13, title: 'Migrar banco', list: 'Em revisão' }),
    ],
    [
      'a trailing identifier marker, with spaces and capital digits',
      '- (2) Tarefa [To Do] — vence 2026-05-02T23:59 (ID:  9F3A0c )  ',
      card({ overdue: false, due: '02/05 23:59' }),
    ],
    [
      'a title holding brackets of its own: the list is the last pair',
      '- (2) Corrigir [bug] no login [To Do]',
      card({ title: 'Corrigir [bug] no login' }),
    ],
  ])('reads %s', (_case, line, expected) => {
    expect(parseCardItem(line)).toEqual(expected);
  });

  it.each([
    ['no list name', '- (2) Tarefa sem lista'],
    ['no difficulty', '- Tarefa [To Do]'],
    ['no bullet', '(2) Tarefa [To Do]'],
    ['no space after the bullet', '-(2) Tarefa [To Do]'],
    ['text after the list that is not a deadline', '- (2) Tarefa [To Do] e mais'],
    ['a marker that is not hexadecimal', '- (2) Tarefa [To Do] (ID: xyz)'],
  ])('is not a task line with %s', (_case, line) => {
    expect(parseCardItem(line)).toBeNull();
  });
});

describe('a task list header', () => {
  it.each([
    ['🔴 **Atrasados** (3):', { title: 'Atrasados', count: '3' }],
    ['  ⚠️ **Urgentes** (1)', { title: 'Urgentes', count: '1' }],
    ['**Hoje**(12) :  ', { title: 'Hoje', count: '12' }],
    ['📋 **Doing** (0)', { title: 'Doing', count: '0' }],
  ])('reads %j', (line, expected) => {
    expect(parseCardListHeader(line)).toEqual(expected);
  });

  it.each([
    ['text after the count', '**Hoje** (2): veja abaixo'],
    ['no count', '**Hoje**'],
    ['an unknown mark', '🚀 **Hoje** (2)'],
    ['single asterisks', '*Hoje* (2)'],
  ])('is not a header with %s', (_case, line) => {
    expect(parseCardListHeader(line)).toBeNull();
  });
});
