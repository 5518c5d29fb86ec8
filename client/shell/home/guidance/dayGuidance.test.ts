import { describe, expect, it } from 'vitest';
import type { Board, BoardCard } from '../../../core/api/areas/board';
import { buildSteps, greetingOf, ledeOf, timeLeftToday } from './dayGuidance';

const NOW = Date.parse('2026-12-13T12:00:00Z');
const HOUR = 3_600_000;
const at = (offsetHours: number) => new Date(NOW + offsetHours * HOUR).toISOString();

function card(id: string, extra: Partial<BoardCard> = {}): BoardCard {
  return { id, title: `Card ${id}`, list: '', ...extra };
}

function board(columns: Record<string, BoardCard[]>): Board {
  return { columns: Object.entries(columns).map(([name, cards]) => ({ id: name, name, cards })) };
}

const summary = (steps: ReturnType<typeof buildSteps>) => steps.map((step) => `${step.kind}:${step.title}`);

describe('the day steps', () => {
  it('follow the fixed priority: urgent quest, overdue, review, lessons, due today, in progress', () => {
    const steps = buildSteps(
      {
        quests: [
          { id: 'q1', title: 'Rotina', quest_type: 'DAILY' },
          { id: 'q2', title: 'Entregar relatório', quest_type: 'EMERGENCY', objective: 'Antes das 18h' },
          { id: 'q3', title: 'Outra urgente', quest_type: 'EMERGENCY' },
        ],
        board: board({
          'To Do': [card('hoje', { due: at(5) }), card('late-2', { due: at(-1) })],
          Doing: [card('andando'), card('late-1', { due: at(-30) })],
        }),
        reviewDueToday: 3,
        tracks: [
          { id: 't1', title: 'Cálculo', status: 'ACTIVE', level: 2, lessons_generated: 3, lessons_answered: 2 },
          { id: 't2', title: 'Pausada', status: 'PAUSED', level: 1, lessons_generated: 3, lessons_answered: 0 },
          { id: 't3', title: 'Em dia', status: 'ACTIVE', level: 1, lessons_generated: 2, lessons_answered: 2 },
        ],
      },
      NOW,
    );
    expect(summary(steps)).toEqual([
      'urgent:Entregar relatório',
      'late:Card late-1',
      'late:Card late-2',
      'review:Revisar 3 cartões',
      'lesson:Lição de Cálculo',
      'today:Card hoje',
    ]);
    expect(steps[0]).toMatchObject({ reason: 'Antes das 18h', go: 'routines', arm: 'Objetivos' });
    expect(steps[3]).toMatchObject({ reason: 'Voltam agora, antes de cair da memória', go: 'study/revisao', arm: 'Estudo' });
    expect(steps[4]).toMatchObject({ reason: 'Esperando no nível 2', go: 'study/t1/licao' });
    expect(steps[1]).toMatchObject({ reason: 'Prazo vencido', go: 'board', arm: 'Trabalho' });
    expect(steps[1]?.card?.id).toBe('late-1');
  });

  it('keep two of each card group and never list done cards', () => {
    const steps = buildSteps(
      {
        board: board({
          'To Do': [card('a', { due: at(-3) }), card('b', { due: at(-2) }), card('c', { due: at(-1) }), card('feito', { due: at(-5), due_complete: true })],
          Done: [card('velho', { due: at(-9) })],
          Fazendo: [card('f1'), card('f2'), card('f3')],
        }),
      },
      NOW,
    );
    expect(summary(steps)).toEqual(['late:Card a', 'late:Card b', 'doing:Card f1', 'doing:Card f2']);
  });

  it('read a due time exactly 24 h ahead as neither today nor late', () => {
    const steps = buildSteps({ board: board({ 'To Do': [card('amanhã', { due: at(24) }), card('agora', { due: at(0) })] }) }, NOW);
    expect(summary(steps)).toEqual(['today:Card agora']);
  });

  it('read missing day data as nothing to do', () => {
    expect(buildSteps({}, NOW)).toEqual([]);
    expect(ledeOf([], false)).toBe('Nada vencendo, nada esperando. Escolha um corredor ou peça algo ao assistente.');
    expect(ledeOf([], true)).toBe('Lendo o seu dia…');
  });

  it('name the first step in the lede', () => {
    const review = buildSteps({ reviewDueToday: 1 }, NOW);
    expect(review[0]?.title).toBe('Revisar 1 cartão');
    expect(ledeOf(review, false)).toBe('Um passo no seu dia. A revisão vem primeiro: prepara o resto.');
    const doing = buildSteps({ board: board({ Doing: [card('x'), card('y')] }) }, NOW);
    expect(ledeOf(doing, false)).toBe('2 passos no seu dia. Começo pelo mais urgente.');
  });
});

describe('the greeting and the day left', () => {
  it.each([
    ['Ana Souza', 4, 'Boa noite, Ana.'],
    ['Ana Souza', 5, 'Bom dia, Ana.'],
    ['  Ana  ', 12, 'Boa tarde, Ana.'],
    ['Ana', 18, 'Boa noite, Ana.'],
    ['ana@example.com', 9, 'Bom dia.'],
    ['', 9, 'Bom dia.'],
  ])('%j at %i h', (name, hour, greeting) => {
    expect(greetingOf(name, hour)).toBe(greeting);
  });

  it('counts the time to the end of the local day in whole minutes', () => {
    expect(timeLeftToday(new Date(2026, 11, 13, 22, 30, 0))).toEqual({ hours: 1, minutes: '30' });
    expect(timeLeftToday(new Date(2026, 11, 13, 23, 55, 30))).toEqual({ hours: 0, minutes: '04' });
  });
});
