import { describe, expect, it } from 'vitest';
import type { PointsLogEntry } from '../../core/game/gameRecords';
import { localDay, penaltyText, pointsByDay } from './journeyRules';

const entry = (created_at: string, amount: number): PointsLogEntry => ({ id: `${created_at}${amount}`, created_at, amount });

describe('points per day', () => {
  it('sums each day, sorts the days and labels them by month and day', () => {
    expect(pointsByDay([entry('2026-03-02T10:00:00Z', 10), entry('2026-02-28T09:00:00Z', 5), entry('2026-03-02T23:00:00Z', -3)])).toEqual([
      { day: '2026-02-28', label: '02-28', total: 5 },
      { day: '2026-03-02', label: '03-02', total: 7 },
    ]);
  });

  it('keeps only the last 14 days', () => {
    const entries = Array.from({ length: 20 }, (_, index) => entry(`2026-01-${String(index + 1).padStart(2, '0')}T08:00:00Z`, index));
    const days = pointsByDay(entries);
    expect(days).toHaveLength(14);
    expect(days[0]?.day).toBe('2026-01-07');
    expect(days.at(-1)?.day).toBe('2026-01-20');
  });
});

describe('penalty lines', () => {
  it.each([
    {
      penalty: { id: '1', penalty_type: 'INACTIVITY', triggered_by: 'Um dia da rotina passou.', effects: { exp_percent: 90 } },
      label: 'Dia sem atividade',
      detail: 'Um dia da rotina passou. Efeito: exp_percent 90.',
    },
    { penalty: { id: '2', penalty_type: 'NEW_KIND' }, label: 'NEW_KIND', detail: 'Um dia passou sem a atividade mínima.' },
  ])('$label', ({ penalty, label, detail }) => {
    expect(penaltyText(penalty)).toEqual({ label, detail });
  });
});

it('writes the local day with two-digit month and day', () => {
  expect(localDay(new Date(2028, 1, 29, 23, 59))).toBe('2028-02-29');
});
