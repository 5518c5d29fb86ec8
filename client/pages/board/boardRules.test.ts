import { describe, expect, it } from 'vitest';
import type { BoardCard, BoardColumn } from '../../core/api/areas/board';
import { labelChips, overdueCount, readSortKey, visibleCards } from './boardFilter';
import type { BoardFilter } from './boardFilter';
import { insertCard, neighbourColumn, placeMoved, placeOf } from './boardMoves';
import { archiveAllToast, bulkToast } from './boardTexts';
import { creationCost, deadlineBadge, isOverdue, minutesText } from './cardFacts';

const NOW = Date.UTC(2026, 5, 10, 12);
const hoursFromNow = (hours: number) => new Date(NOW + hours * 3_600_000).toISOString();

function card(id: string, extra: Partial<BoardCard> = {}): BoardCard {
  return { id, title: id, list: 'To Do', ...extra };
}

const label = (name: string) => ({ id: name, name });
const FILTER: BoardFilter = { label: null, search: '', overdueOnly: false, sort: 'padrao' };
const ids = (cards: readonly BoardCard[]) => cards.map((shown) => shown.id);

describe('card facts', () => {
  it.each([
    [1, 5],
    [2, 8],
    [13, 55],
    [21, 89],
    [4, 16],
    [0, 0],
  ])('creating a card of difficulty %s costs %s', (difficulty, cost) => {
    expect(creationCost(difficulty)).toBe(cost);
  });

  it.each([
    [0, '0m'],
    [45, '45m'],
    [60, '1h'],
    [90, '1h 30m'],
    [125, '2h 5m'],
  ])('%s minutes read "%s"', (minutes, text) => {
    expect(minutesText(minutes)).toBe(text);
  });

  it.each([
    ['past due', { due: hoursFromNow(-1) }, 'overdue'],
    ['just ahead', { due: hoursFromNow(23.9) }, 'urgent'],
    ['a day ahead', { due: hoursFromNow(24) }, 'soon'],
    ['three days ahead', { due: hoursFromNow(72) }, 'future'],
  ])('a card %s is %s', (_, extra, urgency) => {
    expect(deadlineBadge(card('a', extra), NOW)?.urgency).toBe(urgency);
  });

  it.each([
    ['without a due', {}],
    ['with a due that is not a date', { due: 'sexta que vem' }],
    ['in Done', { list: 'Done', due: hoursFromNow(-5) }],
    ['marked complete', { due_complete: true, due: hoursFromNow(-5) }],
  ])('a card %s has no badge and is not overdue', (_, extra) => {
    const shown = card('a', extra);
    expect(deadlineBadge(shown, NOW)).toBeNull();
    expect(isOverdue(shown, NOW)).toBe(false);
  });

  it.each([
    ['a moment of this year', '2026-07-03T12:05:00Z', '03/07 09:05'],
    // A chosen day is stored as its last minute in Brasília, which is already the next day in UTC.
    ['a chosen day', '2026-07-04T02:59:00Z', '03/07 23:59'],
    ['the last day of this year, already next year in UTC', '2027-01-01T02:59:00Z', '31/12 23:59'],
    ['a day of next year', '2027-03-02T02:59:00Z', '01/03/2027 23:59'],
  ])('writes %s on the deadline calendar, whatever the machine zone', (_case, due, text) => {
    expect(deadlineBadge(card('a', { due }), NOW)?.text).toBe(text);
  });
});

describe('filtering and sorting a column', () => {
  const cards = [
    card('plain', { title: 'Revisar Contrato', difficulty: 3 }),
    card('late', { title: 'Pagar conta', due: hoursFromNow(-2), difficulty: 8, labels: [label('casa')] }),
    card('soon', { title: 'Ligar', due: hoursFromNow(5), labels: [label('Casa'), label('casa')] }),
    card('easy', { title: 'Ação rápida', difficulty: 1, due: hoursFromNow(30) }),
  ];

  it.each([
    ['a label by its exact name', { label: 'casa' }, ['late', 'soon']],
    ['search, trimmed and in any case', { search: '  CONTRATO ' }, ['plain']],
    ['search without accent folding', { search: 'acao' }, []],
    ['overdue only', { overdueOnly: true }, ['late']],
    ['by deadline, cards without one last', { sort: 'prazo' as const }, ['late', 'soon', 'easy', 'plain']],
    ['by difficulty, missing counting as zero', { sort: 'dificuldade' as const }, ['late', 'plain', 'easy', 'soon']],
    ['label and search together', { label: 'casa', search: 'lig' }, ['soon']],
  ])('keeps %s', (_, change, expected) => {
    expect(ids(visibleCards(cards, { ...FILTER, ...change }, NOW))).toEqual(expected);
  });

  it('keeps server order among equal keys', () => {
    const same = [card('b', { difficulty: 2 }), card('a', { difficulty: 2 }), card('c')];
    expect(ids(visibleCards(same, { ...FILTER, sort: 'dificuldade' }, NOW))).toEqual(['b', 'a', 'c']);
    expect(ids(visibleCards(same, { ...FILTER, sort: 'prazo' }, NOW))).toEqual(['b', 'a', 'c']);
  });

  it('counts each label once per card, most used first, ties in the order first met', () => {
    const columns: BoardColumn[] = [
      { id: '1', name: 'To Do', cards: [card('x', { labels: [label('b'), label('a'), label('b')] })] },
      { id: '2', name: 'Done', cards: [card('y', { labels: [label('c'), label('a')] })] },
    ];
    expect(labelChips(columns)).toEqual([
      { name: 'a', count: 2 },
      { name: 'b', count: 1 },
      { name: 'c', count: 1 },
    ]);
    expect(overdueCount([{ id: '1', name: 'To Do', cards }], NOW)).toBe(1);
  });

  it.each([
    ['prazo', 'prazo'],
    ['dificuldade', 'dificuldade'],
    [null, 'padrao'],
    ['alfabetica', 'padrao'],
  ])('reads the stored order %j as %s', (stored, key) => {
    expect(readSortKey(stored)).toBe(key);
  });
});

describe('moving cards in place', () => {
  const columns: BoardColumn[] = [
    { id: 't', name: 'To Do', cards: [card('a'), card('b'), card('c')] },
    { id: 'd', name: 'Doing', cards: [card('d', { list: 'Doing' })] },
    { id: 'x', name: 'Done', cards: [] },
  ];

  it('puts a moved card on top of its new column, marked complete only in Done', () => {
    const toDone = placeMoved(columns, card('b'), 'Done');
    expect(toDone.map((column) => ids(column.cards ?? []))).toEqual([['a', 'c'], ['d'], ['b']]);
    expect(toDone[2]?.cards?.[0]).toMatchObject({ list: 'Done', due_complete: true });
    const toDoing = placeMoved(columns, card('c'), 'Doing');
    expect(toDoing[1]?.cards?.map((shown) => [shown.id, shown.due_complete])).toEqual([
      ['c', false],
      ['d', undefined],
    ]);
  });

  it('puts a card back where it was after a failed move', () => {
    const before = placeOf(columns, 'b');
    const moved = placeMoved(columns, card('b'), 'Doing');
    const restored = insertCard(moved, card('b'), before?.column ?? 'To Do', before?.index ?? 0);
    expect(restored.map((column) => ids(column.cards ?? []))).toEqual([['a', 'b', 'c'], ['d'], []]);
  });

  it.each([
    ['To Do', 1, 'Doing'],
    ['Doing', -1, 'To Do'],
    ['Done', 1, null],
    ['To Do', -1, null],
    ['Elsewhere', 1, null],
  ] as const)('the neighbour of %s by %s is %s', (list, step, target) => {
    expect(neighbourColumn(columns, card('z', { list }), step)).toBe(target);
  });
});

describe('bulk result toasts', () => {
  it.each([
    [{ done: ['1', '2'], failed: [] }, '2 tarefa(s) atualizados.', '2 tarefa(s) arquivados.'],
    [{ done: ['1'], failed: [{ id: '9' }] }, '1 tarefa(s) ok, 1 falha(s).', '1 tarefa(s) arquivados, 1 falhas.'],
    [{}, '0 tarefa(s) atualizados.', '0 tarefa(s) arquivados.'],
    [null, '0 tarefa(s) atualizados.', '0 tarefa(s) arquivados.'],
  ])('%j reads "%s" and, when archiving all, "%s"', (result, bulk, archiveAll) => {
    expect(bulkToast(result)).toBe(bulk);
    expect(archiveAllToast(result)).toBe(archiveAll);
  });
});
