import { describe, expect, it } from 'vitest';
import type { FocusSession } from './focusSession';
import { clockText, sessionTiming } from './timing';

const START = 1_700_000_000_000;
const session = (plannedMinutes: number): FocusSession => ({
  cardId: 7,
  cardName: 'Tarefa',
  plannedMinutes,
  startedAt: START,
  sessionId: 's-1',
  url: '',
});
const at = (seconds: number) => START + seconds * 1000;

describe('the clock text', () => {
  it.each([
    [0, '00:00'],
    [59, '00:59'],
    [61, '01:01'],
    [20 * 60, '20:00'],
    [125 * 60, '125:00'],
    [-5, '00:00'],
  ])('of %i seconds is %s', (seconds, text) => {
    expect(clockText(seconds)).toBe(text);
  });
});

describe('where a session stands', () => {
  it('counts down while running', () => {
    const timing = sessionTiming(session(20), at(5 * 60 + 30.9));
    expect(timing).toMatchObject({ elapsedSeconds: 330, elapsedMinutes: 5, remainingSeconds: 870, expired: false, clock: '14:30' });
    expect(timing.progressPercent).toBeCloseTo(27.5);
  });

  it('counts the overtime once the planned time is over, with the progress full', () => {
    const timing = sessionTiming(session(5), at(7 * 60 + 3));
    expect(timing).toMatchObject({ remainingSeconds: 0, expired: true, clock: '+02:03', progressPercent: 100 });
  });

  it('is expired at the very second the planned time ends', () => {
    expect(sessionTiming(session(5), at(300))).toMatchObject({ expired: true, clock: '+00:00' });
  });

  it('treats a session of zero planned minutes as expired at once', () => {
    expect(sessionTiming(session(0), at(0))).toMatchObject({ expired: true, progressPercent: 100, clock: '+00:00' });
  });

  it('never counts negative time when the clock was set back', () => {
    expect(sessionTiming(session(5), at(-90))).toMatchObject({ elapsedSeconds: 0, remainingSeconds: 300, clock: '05:00' });
  });

  it('is idle without a session', () => {
    expect(sessionTiming(null, at(100))).toMatchObject({ expired: false, elapsedSeconds: 0, clock: '00:00' });
  });
});
