import { beforeEach, describe, expect, it } from 'vitest';
import { huntTasks, readSortMode, sortHuntTasks, writeSortMode } from './huntList';
import type { SortMode } from './huntList';

const card = (id: number, name: string, extra: Record<string, unknown> = {}) => ({ id, name, list_name: 'x', ...extra });

const tasks = huntTasks({
  to_do: [
    card(1, '(2) Ler', { due: '2026-05-20T10:00:00Z', minutes_logged: 30 }),
    card(2, 'Sem pontos', { due: 'amanhã' }),
    card(3, '(5) Escrever', { due: '2026-05-16T10:00:00Z', minutes_logged: 5 }),
  ],
  doing: [card(4, '(2) Revisar', { minutes_logged: 30 }), card(5, '(5) Entregar', { due: '2026-05-20T10:00:00Z' })],
});

describe('the task list', () => {
  it('puts every doing card before every to-do card, each in server order, tagged with its list', () => {
    expect(tasks.map((task) => [task.id, task.listKey])).toEqual([
      [4, 'doing'],
      [5, 'doing'],
      [1, 'to_do'],
      [2, 'to_do'],
      [3, 'to_do'],
    ]);
  });

  it('reads a missing list as empty', () => {
    expect(huntTasks({ doing: [card(1, 'a')] })).toHaveLength(1);
    expect(huntTasks(null)).toEqual([]);
  });

  it.each<[SortMode, number[]]>([
    ['default', [4, 5, 1, 2, 3]],
    ['deadline', [3, 5, 1, 4, 2]],
    ['difficulty_desc', [5, 3, 4, 1, 2]],
    ['difficulty_asc', [2, 4, 1, 5, 3]],
    ['invested_desc', [4, 1, 3, 5, 2]],
  ])('sorts by %s, ties going doing first and then in server order', (mode, ids) => {
    expect(sortHuntTasks(tasks, mode).map((task) => task.id)).toEqual(ids);
  });
});

describe('the sort choice', () => {
  beforeEach(() => localStorage.clear());

  it('survives a restart and starts as "default"', () => {
    expect(readSortMode()).toBe('default');
    writeSortMode('invested_desc');
    expect(localStorage.getItem('cacada_sort_v1')).toBe('invested_desc');
    expect(readSortMode()).toBe('invested_desc');
  });

  it('falls back to "default" for a value it does not know', () => {
    localStorage.setItem('cacada_sort_v1', 'random');
    expect(readSortMode()).toBe('default');
  });
});
