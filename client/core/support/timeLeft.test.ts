import { describe, expect, it } from 'vitest';
import { minutesLeft } from './timeLeft';

const now = Date.parse('2026-01-01T12:00:00Z');

describe('minutesLeft', () => {
  it.each([
    ['2026-01-01T12:15:00Z', 15],
    ['2026-01-01T12:14:01Z', 15],
    ['2026-01-01T12:00:01Z', 1],
    ['2026-01-01T12:00:00Z', 0],
    ['2026-01-01T11:00:00Z', 0],
    ['not a date', 0],
  ])('counts %s as %i min', (expiresAt, minutes) => {
    expect(minutesLeft(expiresAt, now)).toBe(minutes);
  });
});
