import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
  ActiveTimeCounter,
  IDLE_AFTER_MS,
  MAX_ACTIVE_SECONDS,
  clearActiveSeconds,
  readActiveSeconds,
  secondsToSend,
} from './activeTime';
import { ACTIVE_SECONDS_KEY_PREFIX } from './lessonKeys';

let clock = 0;
const now = () => clock;
const advance = (ms: number) => {
  clock += ms;
};

beforeEach(() => {
  localStorage.clear();
  clock = 1_000;
});
afterEach(() => localStorage.clear());

describe('active study time', () => {
  it('adds the visible time at every flush and at stop, into the stored seconds', () => {
    localStorage.setItem(`${ACTIVE_SECONDS_KEY_PREFIX}L`, '10');
    const counter = new ActiveTimeCounter('L', now, true);
    advance(5000);
    counter.flush();
    expect(readActiveSeconds('L')).toBe(15);
    advance(2500);
    counter.acted();
    advance(500);
    counter.stop();
    expect(readActiveSeconds('L')).toBe(18);
  });

  it('counts no time while the page is hidden: a minute away adds nothing', () => {
    const counter = new ActiveTimeCounter('L', now, true);
    advance(3000);
    counter.hidden();
    expect(readActiveSeconds('L')).toBe(3);
    advance(60_000);
    counter.flush();
    expect(readActiveSeconds('L')).toBe(3);
    counter.shown();
    advance(2000);
    counter.flush();
    expect(readActiveSeconds('L')).toBe(5);
  });

  it('stops counting once the user has done nothing for a while', () => {
    const counter = new ActiveTimeCounter('L', now, true);
    advance(IDLE_AFTER_MS + 60_000);
    counter.flush();
    expect(readActiveSeconds('L')).toBe(IDLE_AFTER_MS / 1000);
    advance(30_000);
    counter.flush();
    expect(readActiveSeconds('L')).toBe(IDLE_AFTER_MS / 1000);
    counter.acted();
    advance(4000);
    counter.flush();
    expect(readActiveSeconds('L')).toBe(IDLE_AFTER_MS / 1000 + 4);
  });

  it('caps the stored seconds: 13 hours of an open lesson send 43200', () => {
    const counter = new ActiveTimeCounter('L', now, true);
    for (let i = 0; i < (13 * 3600) / 5; i++) {
      counter.acted();
      advance(5000);
      counter.flush();
    }
    expect(readActiveSeconds('L')).toBe(MAX_ACTIVE_SECONDS);
    expect(secondsToSend('L')).toBe(MAX_ACTIVE_SECONDS);
  });

  it.each([
    ['unreadable', 'muito', 0],
    ['negative', '-30', 0],
    ['fractional', '12.6', 12.6],
  ])('reads a stored value that is %s as %s', (_, stored, seconds) => {
    localStorage.setItem(`${ACTIVE_SECONDS_KEY_PREFIX}L`, stored);
    expect(readActiveSeconds('L')).toBe(seconds);
  });

  it('sends whole seconds and forgets them once cleared', () => {
    localStorage.setItem(`${ACTIVE_SECONDS_KEY_PREFIX}L`, '12.6');
    expect(secondsToSend('L')).toBe(13);
    clearActiveSeconds('L');
    expect(localStorage.getItem(`${ACTIVE_SECONDS_KEY_PREFIX}L`)).toBeNull();
  });
});
