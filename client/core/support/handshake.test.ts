import { describe, expect, it } from 'vitest';
import { isSessionHandOver } from './handshake';

const opener = {} as Window;
const expected = { origin: 'tevra://localhost', opener, nonce: 'n1' };
const session = { token: 't', user: { user_id: 'u1', email: 'a@b.c', name: 'A' } };
const good = { origin: 'tevra://localhost', source: opener, data: { type: 'qv:support-session', nonce: 'n1', session } };

describe('isSessionHandOver', () => {
  it('accepts the session from the opening console on the same origin with the same nonce', () => {
    expect(isSessionHandOver(good, expected)).toBe(true);
  });

  it.each([
    ['another origin', { ...good, origin: 'https://evil.example' }],
    ['another window', { ...good, source: {} as Window }],
    ['another nonce', { ...good, data: { ...good.data, nonce: 'n2' } }],
    ['another type', { ...good, data: { ...good.data, type: 'qv:support-ready' } }],
    ['no data', { ...good, data: null }],
  ])('refuses a message from %s', (_case, event) => {
    expect(isSessionHandOver(event, expected)).toBe(false);
  });

  it('refuses everything when the window has no opener', () => {
    expect(isSessionHandOver({ ...good, source: null }, { ...expected, opener: null })).toBe(false);
  });
});
