import { describe, expect, it } from 'vitest';
import { mergeExpIntoCauses, normaliseForMatch } from './expMerge';
import type { EventRecord } from './gameRecords';

const at = (seconds: number) => new Date(Date.UTC(2026, 0, 10, 12, 0, seconds)).toISOString();

function record(event_type: string, event: string, seconds: number, metadata: Record<string, unknown>, id?: string): EventRecord {
  return { id, event_type, event, created_at: at(seconds), metadata };
}

describe('merging points into their cause', () => {
  it('folds a points event naming the card, whatever its case and accents, into the card line', () => {
    const lines = mergeExpIntoCauses([
      record('CARD', 'COMPLETED', 0, { card_name: 'Revisão de Cálculo' }, 'c1'),
      record('EXP', 'GAINED', 30, { source_detail: 'Tarefa concluída: “REVISAO DE CALCULO”.', amount: 13 }, 'e1'),
    ]);
    expect(lines.map(({ id, text, amount }) => ({ id, text, amount }))).toEqual([
      { id: 'c1', text: 'Tarefa concluída: “Revisão de Cálculo”', amount: 13 },
    ]);
  });

  it.each([
    ['too far apart in time', 'Relatório', 121],
    ['a name the points do not mention', 'Outra coisa', 10],
  ])('keeps both lines when %s', (_, name, seconds) => {
    const lines = mergeExpIntoCauses([
      record('CARD', 'COMPLETED', 0, { name }),
      record('EXP', 'GAINED', seconds, { source_detail: 'Relatório', amount: 5 }),
    ]);
    expect(lines.map((line) => [line.text, line.amount])).toEqual([
      [`Tarefa concluída: “${name}”`, undefined],
      ['Relatório', 5],
    ]);
  });

  it('gives one cause to one points event only, and skips causes without a name', () => {
    const lines = mergeExpIntoCauses([
      record('SPRINT', 'FINALIZED', 0, {}),
      record('CARD', 'COMPLETED', 0, { title: 'Ler' }),
      record('EXP', 'GAINED', 1, { source_detail: 'Ler capítulo', amount: 8 }),
      record('EXP', 'GAINED', 2, { source_detail: 'Ler de novo', amount: 3 }),
    ]);
    expect(lines.map((line) => [line.text, line.amount])).toEqual([
      ['Sprint finalizada', undefined],
      ['Tarefa concluída: “Ler”', 8],
      ['Ler de novo', 3],
    ]);
  });

  it('makes an id from the time and kind when the record has none', () => {
    const [line] = mergeExpIntoCauses([record('DAILY', 'TARGET_MET', 0, {})]);
    expect(line?.id).toBe(`${at(0)}-DAILY-TARGET_MET`);
  });

  it('normalises accents, quotes, punctuation and spaces', () => {
    expect(normaliseForMatch('  “Ação”:   Café\t"x" \'y\'. ')).toBe('acao cafe x y');
  });
});
