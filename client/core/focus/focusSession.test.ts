import { describe, expect, it } from 'vitest';
import { parseStoredSession } from './focusSession';

const stored = {
  cardId: 'c-9',
  cardName: '(2) Ler',
  plannedMinutes: 15,
  startedAt: 1_700_000_000_000,
  sessionId: 'uuid-1',
  url: 'https://exemplo.org',
};

describe('reading the stored session', () => {
  it('reads a complete record as it was stored', () => {
    expect(parseStoredSession(JSON.stringify(stored))).toEqual({ session: stored, repaired: false });
  });

  it('keeps a prior log-time attempt', () => {
    const record = { ...stored, sealAttempt: { sessionId: 'uuid-1', minutesToLog: 240 } };
    expect(parseStoredSession(JSON.stringify(record))?.session.sealAttempt).toEqual({ sessionId: 'uuid-1', minutesToLog: 240 });
  });

  it('gives a record without a session id one made from its start, and asks for it to be written back', () => {
    const { sessionId: _dropped, ...old } = stored;
    expect(parseStoredSession(JSON.stringify(old))).toEqual({
      session: { ...stored, sessionId: 'hunt-1700000000000' },
      repaired: true,
    });
  });

  it.each([
    ['nothing stored', null],
    ['text that is not JSON', '{"cardId": 1, '],
    ['JSON that is not a record', '"texto"'],
    ['null', 'null'],
    ['a list', '[1, 2]'],
    ['a record without a card id', JSON.stringify({ ...stored, cardId: undefined })],
    ['an empty card id', JSON.stringify({ ...stored, cardId: '' })],
    ['a record without a start', JSON.stringify({ ...stored, startedAt: undefined })],
    ['a start that is text', JSON.stringify({ ...stored, startedAt: '1700000000000' })],
  ])('reads no session from %s', (_case, text) => {
    expect(parseStoredSession(text)).toBeNull();
  });

  it('reads odd members safely: a hostile name stays text, a missing plan counts as zero', () => {
    const parsed = parseStoredSession(
      JSON.stringify({ cardId: 3, startedAt: 5, cardName: 42, plannedMinutes: 'x', url: null, sealAttempt: 'no' }),
    );
    expect(parsed?.session).toEqual({ cardId: 3, startedAt: 5, cardName: '', plannedMinutes: 0, sessionId: 'hunt-5', url: '' });
  });
});
