import { describe, expect, it } from 'vitest';
import type { BoardCard, BoardLabel } from '../../../core/api/areas/board';
import { changeSet, dueDateText, initialDraft, placeIssues, singleLineTitle, titleRows } from './cardEditorRules';
import { foldLabel, pickerOptions } from './labelFolding';

const card = (extra: Partial<BoardCard> = {}): BoardCard => ({ id: 'c1', title: 'Revisar', list: 'To Do', ...extra });

describe('the deadline day', () => {
  it.each([
    ['a moment late on a day in Brasília that is already the next day in UTC', '2026-03-11T01:30:00Z', '2026-03-10'],
    ['the 23:59 a bare day is stored as', '2026-03-11T02:59:00.000Z', '2026-03-10'],
    ['a moment early in the day', '2026-03-10T12:00:00Z', '2026-03-10'],
    ['no deadline', null, ''],
    ['a text that is not a date', 'amanhã', ''],
  ])('%s', (_, due, day) => {
    expect(dueDateText(due)).toBe(day);
  });
});

describe('the change set', () => {
  it('is empty for an unchanged card that has a difficulty, description and deadline', () => {
    const full = card({ difficulty: 5, desc: 'texto', due: '2026-03-11T02:59:00Z' });
    expect(changeSet(full, initialDraft(full))).toEqual({});
  });

  it('gives a card without difficulty the default 2 on its first save', () => {
    const bare = card({ difficulty: null });
    expect(changeSet(bare, initialDraft(bare))).toEqual({ difficulty: 2 });
  });

  it.each<[string, Partial<BoardCard>, object, object]>([
    ['a trimmed title', {}, { title: '  Revisar tudo  ' }, { title: 'Revisar tudo' }],
    ['a title that only gained spaces around it sends nothing', {}, { title: ' Revisar ' }, {}],
    ['a description written on a card without one', {}, { desc: 'novo' }, { desc: 'novo' }],
    ['a description emptied', { desc: 'velho' }, { desc: '' }, { desc: '' }],
    ['a new deadline', {}, { due: '2026-04-01' }, { due: '2026-04-01' }],
    ['a deadline cleared', { due: '2026-03-11T02:59:00Z' }, { due: '' }, { clear_due: true }],
    ['a new difficulty', { difficulty: 3 }, { difficulty: 13 }, { difficulty: 13 }],
  ])('%s', (_, fields, edits, expected) => {
    const opened = card({ difficulty: 1, ...fields });
    expect(changeSet(opened, { ...initialDraft(opened), ...edits })).toEqual(expected);
  });
});

describe('the title field', () => {
  it('turns pasted line breaks of any kind into spaces', () => {
    expect(singleLineTitle('um\ndois\r\ntrês\rquatro')).toBe('um dois três quatro');
  });

  it.each([
    ['', 1],
    ['a'.repeat(60), 1],
    ['a'.repeat(61), 2],
    ['a'.repeat(500), 3],
  ])('shows %#: rows by length', (title, rows) => {
    expect(titleRows(title)).toBe(rows);
  });
});

describe('the label picker options', () => {
  const board: BoardLabel[] = [
    { id: 'l1', name: 'Reunião' },
    { id: 'l2', name: 'estudo' },
    { id: 'l3', name: 'Água' },
    { id: 'l4', name: 'Bug' },
  ];
  const names = (query: string, selected: BoardLabel[] = []) =>
    pickerOptions(board, selected, query).map((option) => `${option.kind}:${option.name}`);

  it('folds case, accents and surrounding space', () => {
    expect(foldLabel('  ReUNIÃO ')).toBe('reuniao');
  });

  it('lists every label not on the card, by name in pt-BR order, for an empty query', () => {
    expect(names('', [board[3]!])).toEqual(['label:Água', 'label:estudo', 'label:Reunião']);
  });

  it('matches without case or accents and offers no new label when one has that name', () => {
    expect(names('reuniao')).toEqual(['label:Reunião']);
    expect(names('  REUNIÃO ')).toEqual(['label:Reunião']);
  });

  it('offers the trimmed query as a new label when no board label has that name', () => {
    expect(names(' reu ')).toEqual(['label:Reunião', 'create:reu']);
    expect(names('novo')).toEqual(['create:novo']);
  });

  it('does not offer a label that exists only on the card again, nor create it anew', () => {
    expect(names('bug', [board[3]!])).toEqual([]);
  });
});

describe('where a refused save shows its messages', () => {
  it('puts each message beside the field its member names, the deadline for both of its members', () => {
    expect(
      placeIssues([
        { field: 'title', message: 'Informe um título para a tarefa.' },
        { field: 'title', message: 'O título pode ter até 500 caracteres.' },
        { field: 'clear_due', message: 'clear_due só aceita true.' },
        { field: 'due', message: 'Prazo inválido.' },
        { field: 'desc', message: 'A descrição pode ter até 20.000 caracteres.' },
        { field: 'difficulty', message: 'Dificuldade inválida.' },
      ]),
    ).toEqual({
      byField: {
        title: ['Informe um título para a tarefa.', 'O título pode ter até 500 caracteres.'],
        due: ['clear_due só aceita true.', 'Prazo inválido.'],
        desc: ['A descrição pode ter até 20.000 caracteres.'],
        difficulty: ['Dificuldade inválida.'],
      },
      elsewhere: [],
    });
  });

  it('keeps for the whole save what names no field of the editor', () => {
    expect(
      placeIssues([
        { field: 'list', message: 'A coluna deve ser "To Do", "Doing" ou "Done".' },
        { field: null, message: 'O corpo da requisição deve ser um objeto JSON.' },
        { field: 'title', message: 'Informe um título para a tarefa.' },
      ]),
    ).toEqual({
      byField: { title: ['Informe um título para a tarefa.'] },
      elsewhere: ['A coluna deve ser "To Do", "Doing" ou "Done".', 'O corpo da requisição deve ser um objeto JSON.'],
    });
  });
});
