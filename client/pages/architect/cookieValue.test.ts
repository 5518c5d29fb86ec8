import { describe, expect, it } from 'vitest';
import { SESSION_COOKIE, cookieValue, sessionCookie } from './cookieValue';

describe('pasted cookie values', () => {
  it.each([
    ['the bare value', 'abc123', 'abc123'],
    ['spaces and a trailing semicolon', '  abc123; ', 'abc123'],
    ['name=value', 'd2lSessionVal=abc123', 'abc123'],
    ['spaces around the equals sign', 'd2lSessionVal = abc123', 'abc123'],
    ['a whole cookie line', 'd2lSecureSessionVal=zzz; d2lSessionVal=abc123; path=/', 'abc123'],
    ['a value ending at a space', 'd2lSessionVal=abc123 Path=/', 'abc123'],
    ['another name with an equals sign', 'cookie=abc123', 'abc123'],
    ['nothing', '   ', ''],
  ])('%s', (_, pasted, value) => {
    expect(cookieValue(pasted, SESSION_COOKIE)).toBe(value);
  });

  it('builds the cookie with the secure value only when there is one', () => {
    expect(sessionCookie('a', 'b')).toBe('d2lSessionVal=a; d2lSecureSessionVal=b');
    expect(sessionCookie('a', '')).toBe('d2lSessionVal=a');
  });
});
