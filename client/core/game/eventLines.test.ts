import { describe, expect, it } from 'vitest';
import { eventLine } from './eventLines';

const event = (event_type: string, kind: string, metadata: Record<string, unknown> = {}) => ({
  event_type,
  event: kind,
  metadata,
});

describe('event lines', () => {
  it.each([
    ['a card finished with its name', event('CARD', 'COMPLETED', { card_name: 'Relatório' }), 'Tarefa concluída: “Relatório”'],
    ['a card created without a name loses the colon', event('CARD', 'CREATED'), 'Tarefa criada'],
    ['the first present name field wins', event('CARD', 'UPDATED', { name: '', title: 'B', prior_name: 'C' }), 'Tarefa editada: “B”'],
    ['a move names its column', event('CARD', 'MOVED', { name: 'X', to_list: 'Done' }), 'Tarefa movida: “X” para Done'],
    ['a move without a column', event('CARD', 'MOVED', { name: 'X' }), 'Tarefa movida: “X”'],
    ['a bulk change counts', event('CARD', 'BULK_UPDATED', { updated: 4 }), '4 tarefas alteradas de uma vez'],
    ['a bulk change without a count', event('CARD', 'BULK_UPDATED'), 'Várias tarefas alteradas de uma vez'],
    ['a focus session with minutes', event('POMODORO', 'COMPLETED', { logged_minutes: 25, card_name: 'Ler' }), 'Sessão de foco de 25 min “Ler”'],
    ['a focus session without minutes', event('POMODORO', 'COMPLETED'), 'Sessão de foco de ? min'],
    ['meeting cards without a count are trimmed', event('MEETING', 'CARDS_CREATED'), 'tarefas criadas a partir de reuniões'],
    ['a lesson answer with its score', event('STUDY', 'LESSON_ANSWERED', { correct: 0, total: 5 }), 'Lição respondida: 0 de 5'],
    ['a lesson answer with half a score', event('STUDY', 'LESSON_ANSWERED', { correct: 3 }), 'Lição respondida'],
    ['a track level with its label', event('STUDY', 'LEVEL_UP', { to: 3, label: 'Intermediário' }), 'Trilha subiu para o nível 3 (Intermediário)'],
    ['a level without its number', event('LEVEL', 'UP'), 'Nível ? alcançado'],
    ['points by their detail', event('EXP', 'GAINED', { source: 'card', source_detail: 'Tarefa X' }), 'Tarefa X'],
    ['points without a source', event('EXP', 'GAINED'), 'Pontos'],
    ['a routine card on the board', event('QUEST', 'RECURRING_DAY_MATERIALIZED', { quest_title: 'Correr' }), 'Cartão da rotina no quadro: “Correr”'],
    ['an unknown kind', event('ROBOT', 'WOKE', { name: 'R2' }), 'ROBOT · WOKE'],
    ['an unknown kind without its event', event('ROBOT', ''), 'ROBOT · ?'],
  ])('%s', (_, record, text) => {
    expect(eventLine(record).text).toBe(text);
  });

  it('gives a points event its amount, and only a number', () => {
    expect(eventLine(event('EXP', 'GAINED', { amount: -3 })).amount).toBe(-3);
    expect(eventLine(event('EXP', 'GAINED', { amount: '10' })).amount).toBeUndefined();
    expect(eventLine(event('CARD', 'COMPLETED', { amount: 10 })).amount).toBeUndefined();
  });

  it('reads a record whose metadata is missing', () => {
    expect(eventLine({ event_type: 'CARD', event: 'ARCHIVED', metadata: null as never }).text).toBe('Tarefa arquivada');
  });
});
