import { describe, expect, it } from 'vitest';
import { parseSessionRecord } from './sessionRecord';

const record = { token: 't', user: { user_id: 'u1', email: 'a@b.c', name: 'A' } };

describe('parseSessionRecord', () => {
  it.each([null, undefined, ''])('reads %j as no session', (stored) => {
    expect(parseSessionRecord(stored)).toBeNull();
  });

  it('reads stored JSON text and takes an object as it is', () => {
    expect(parseSessionRecord(JSON.stringify(record))).toEqual(record);
    expect(parseSessionRecord(record)).toBe(record);
  });

  it.each([
    ['text that is not JSON', '{"token":'],
    ['a JSON number', '42'],
    ['JSON null', 'null'],
    ['no token', JSON.stringify({ user: record.user })],
    ['an empty token', JSON.stringify({ ...record, token: '' })],
    ['no user', JSON.stringify({ token: 't' })],
    ['an empty user id', JSON.stringify({ ...record, user: { ...record.user, user_id: '' } })],
    ['a numeric user id', JSON.stringify({ ...record, user: { ...record.user, user_id: 7 } })],
  ])('raises "Sessão inválida" for %s', (_case, stored) => {
    expect(() => parseSessionRecord(stored)).toThrow('Sessão inválida. Entre novamente.');
  });
});
