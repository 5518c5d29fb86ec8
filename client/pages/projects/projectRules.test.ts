import { describe, expect, it } from 'vitest';
import {
  assistantRequestOf,
  checkGoalTarget,
  focusBlock,
  focusCardOf,
  formatProjectMinutes,
  goalPercent,
  offeredCards,
  parseLabels,
  readEntry,
  readTask,
  statusLabel,
} from './projectRules';

describe('status labels', () => {
  it.each([
    ['ACTIVE', 'Ativo'],
    [' paused ', 'Pausado'],
    ['To Do', 'A fazer'],
    ['to-do', 'A fazer'],
    ['Doing', 'Em andamento'],
    ['in progress', 'Em andamento'],
    ['Done', 'Concluída'],
    ['completed', 'Concluído'],
    ['', 'Estado não informado'],
    ['Revisão', 'Revisão'],
  ])('%j reads %j', (status, label) => {
    expect(statusLabel(status)).toBe(label);
  });
});

describe('minutes text', () => {
  it.each([
    [undefined, '—'],
    ['', '—'],
    ['abc', '—'],
    [-1, '—'],
    [0, '0min'],
    [59.6, '1h'],
    [45, '45min'],
    [90, '1h 30min'],
    [120, '2h'],
    ['75', '1h 15min'],
  ])('%j gives %j', (value, text) => {
    expect(formatProjectMinutes(value)).toBe(text);
  });
});

describe('tasks read tolerantly', () => {
  it('takes each field from the first member present, the nested card last', () => {
    const task = readTask({ id: 7, card: { id: 42, title: 'Do card', list: 'Doing', minutes: 30, labels: [{ name: 'x' }, { name: '' }, 'y'] } }, 0);
    expect(task).toMatchObject({ title: 'Do card', status: 'Doing', minutes: 30, cardId: '42', labels: ['x', 'y'], available: true });
    expect(readTask({ name: 'Pelo nome', status: 'TODO', total_minutes: 5 }, 1)).toMatchObject({ title: 'Pelo nome', status: 'TODO', minutes: 5, cardId: undefined });
    expect(readTask({}, 2).title).toBe('Tarefa sem título informado');
  });

  it('blocks focus without a card, then on an unavailable card, then on a done task', () => {
    expect(focusBlock(readTask({ title: 'a', list: 'Done', available: false }, 0))).toBe('noCard');
    expect(focusBlock(readTask({ card_id: '1', list: 'Done', available: false }, 0))).toBe('unavailable');
    expect(focusBlock(readTask({ card_id: '1', list: 'Done' }, 0))).toBe('done');
    expect(focusBlock(readTask({ card_id: '1', status: 'concluded' }, 0))).toBe('done');
    expect(focusBlock(readTask({ card_id: '1', list: 'To Do' }, 0))).toBeNull();
  });

  it('hands the focus dialog the entry over the board card, with its own id, title and minutes last', () => {
    const task = readTask({ card_id: 9, title: 'Tarefa', list: 'Doing', minutes: 12, card: { desc: 'do card', title: 'velho' } }, 0);
    const card = focusCardOf(task, { id: '9', title: 'Do board', list: 'To Do', desc: 'do board' });
    expect(card).toMatchObject({ id: '9', title: 'Tarefa', name: 'Tarefa', list: 'Doing', minutes: 12, desc: 'do board' });
  });
});

describe('goal target rule and reward preview', () => {
  it.each([
    ['', 100, { kind: 'none' }],
    ['150', undefined, { kind: 'none' }],
    ['100', 100, { kind: 'tooLow' }],
    ['99', 100, { kind: 'tooLow' }],
    ['100.4', 100, { kind: 'tooLow' }],
    ['101', 100, { kind: 'preview', points: 5 }],
    ['106', 100, { kind: 'preview', points: 5 }],
    ['160', 100, { kind: 'preview', points: 10 }],
    ['700', 100, { kind: 'preview', points: 50 }],
    ['100000', 100, { kind: 'preview', points: 50 }],
  ])('target %j over a total of %j', (target, total, check) => {
    expect(checkGoalTarget(target, total)).toEqual(check);
  });

  it('fills a goal bar by the total, full once achieved, empty when unknown', () => {
    expect(goalPercent({ id: 1, target_minutes: 200 }, 50)).toBe(25);
    expect(goalPercent({ id: 1, target_minutes: 200 }, 500)).toBe(100);
    expect(goalPercent({ id: 1, target_minutes: 200, achieved_at: '2026-01-01' }, 0)).toBe(100);
    expect(goalPercent({ id: 1, target_minutes: 200, status: 'achieved' }, undefined)).toBe(100);
    expect(goalPercent({ id: 1, target_minutes: 0 }, 10)).toBeUndefined();
    expect(goalPercent({ id: 1, target_minutes: 200 }, undefined)).toBeUndefined();
  });
});

describe('linking', () => {
  it('sends typed labels once each, trimmed, without empties', () => {
    expect(parseLabels('a, a, b')).toEqual(['a', 'b']);
    expect(parseLabels(' escrita ,, capa,escrita ')).toEqual(['escrita', 'capa']);
    expect(parseLabels('')).toEqual([]);
  });

  it('does not offer a card already in the project, a numeric and a textual id being the same', () => {
    const tasks = [readTask({ card_id: 12 }, 0), readTask({ card: { id: '13' } }, 1)];
    const cards = [
      { id: '12', title: 'a', list: 'To Do' },
      { id: 13 as unknown as string, title: 'b', list: 'To Do' },
      { id: '14', title: 'c', list: 'To Do' },
    ];
    expect(offeredCards(cards, tasks).map((card) => card.title)).toEqual(['c']);
  });

  it('tells adopted time from focus sessions', () => {
    expect(readEntry({ source: 'adoption', minutes: 5 }).adoption).toBe(true);
    expect(readEntry({ session_id: 'adoption:card-1', logged_minutes: 5 })).toMatchObject({ adoption: true, minutes: 5 });
    expect(readEntry({ session_id: 'hunt-1', completed_at: '2026-12-13T10:00:00Z' })).toMatchObject({ adoption: false, time: '2026-12-13T10:00:00Z' });
  });
});

describe('the assistant request', () => {
  it('carries the project, its tasks and goals, and the closing request', () => {
    const project = {
      id: 1,
      name: 'Livro',
      status: 'ACTIVE',
      level: 2,
      level_label: 'Broto',
      total_minutes: 90,
      description: 'Receitas da família',
      goals: [{ id: 'g', title: 'Primeiro mês', target_minutes: 600, status: 'ACTIVE' }],
    };
    const { title, message } = assistantRequestOf(project, [readTask({ card_id: 1, title: 'Prefácio', list: 'Doing', minutes: 30 }, 0)]);
    expect(title).toBe('Projeto: Livro');
    expect(message).toBe(
      [
        'Quero revisar o projeto "Livro" e decidir os próximos passos.',
        'Descrição: Receitas da família',
        'Situação: Ativo; nível 2 (Broto); 1h 30min de foco.',
        'Tarefas:\n- Prefácio (Em andamento, 30min)',
        'Metas:\n- Primeiro mês: alvo 10h, em andamento',
        'Analise o contexto e faça uma recomendação concisa. Não crie nem altere tarefas sem minha confirmação.',
      ].join('\n\n'),
    );
    expect(assistantRequestOf({ id: 2, name: 'Vazio' }, []).message).toContain('Situação: Estado não informado; nível não informado (rótulo indisponível); — de foco.\n\nAinda não há tarefas vinculadas.\n\nAinda não há metas.');
  });
});
