import { describe, expect, it } from 'vitest';
import { deadlineUrgency } from './deadlineUrgency';

const NOW = new Date(2026, 4, 14, 10, 0, 0);
const inMinutes = (minutes: number) => new Date(NOW.getTime() + minutes * 60_000).toISOString();

describe('the urgency of a due time', () => {
  it.each([
    ['30 minutes ago (the hour rounded away from zero)', -30, 'overdue', '1h atrás'],
    ['3 hours ago', -180, 'overdue', '3h atrás'],
    ['2 days ago', -2 * 1440 - 30, 'overdue', '2d atrás'],
    ['in 30 minutes', 30, 'urgent', 'em 30min'],
    ['in 5 hours 59 minutes', 359, 'urgent', 'em 5h'],
    ['in exactly 1440 minutes', 1440, 'urgent', 'em 1d'],
    ['in 2 days', 2 * 1440, 'soon', 'em 2d'],
    ['in exactly 4320 minutes', 4320, 'soon', 'em 3d'],
    ['in 4321 minutes', 4321, 'future', 'em 3d'],
  ])('due %s is %s, "%s"', (_case, minutes, urgency, relativeText) => {
    expect(deadlineUrgency(inMinutes(minutes as number), NOW)).toMatchObject({ urgency, relativeText });
  });

  it('writes the time alone for today and day/month and time otherwise', () => {
    expect(deadlineUrgency(new Date(2026, 4, 14, 18, 5).toISOString(), NOW)?.dateText).toBe('18:05');
    expect(deadlineUrgency(new Date(2026, 5, 3, 9, 7).toISOString(), NOW)?.dateText).toBe('03/06 09:07');
  });

  it.each([undefined, null, '', 'amanhã', '2026-13-45'])('has none for the due %j', (due) => {
    expect(deadlineUrgency(due, NOW)).toBeNull();
  });
});
