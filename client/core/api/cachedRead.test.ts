import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from './apiError';
import { cachedRead } from './cachedRead';

const HOUR = 3_600_000;
const NOW = Date.UTC(2026, 4, 20, 12);
const board = { cards: ['Estudar integrais'] };

function signedInOnDevice(userId: string) {
  localStorage.setItem('notes_user', JSON.stringify({ user_id: userId, email: `${userId}@x`, name: '' }));
}

function storeCopy(key: string, ageMs: number, data: unknown = board) {
  localStorage.setItem(key, JSON.stringify({ at: NOW - ageMs, data }));
}

const serverDown = () => Promise.reject(new TypeError('Load failed'));

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ now: NOW });
  signedInOnDevice('u-ana');
});

afterEach(() => {
  vi.useRealTimers();
});

describe('cachedRead', () => {
  it('answers a fresh read and keeps it under the account\'s key', async () => {
    await expect(cachedRead('board', async () => board)).resolves.toEqual({ data: board, stale: false, at: NOW });
    expect(JSON.parse(localStorage.getItem('sistema_cache_v1:u-ana:board')!)).toEqual({ at: NOW, data: board });
  });

  it('keys the copy with "anonymous" when nobody is signed in', async () => {
    localStorage.removeItem('notes_user');
    await cachedRead('config', async () => 1);
    expect(Object.keys(localStorage)).toEqual(['sistema_cache_v1:anonymous:config']);
  });

  it.each([
    ['a network failure', serverDown],
    ['a server error', () => Promise.reject(new ApiError('Request failed', 503))],
  ])('after %s, answers a 23-hour-old copy marked stale', async (_case, loader) => {
    storeCopy('sistema_cache_v1:u-ana:board', 23 * HOUR);
    await expect(cachedRead('board', loader)).resolves.toEqual({ data: board, stale: true, at: NOW - 23 * HOUR });
  });

  it.each([
    ['is 25 hours old', () => storeCopy('sistema_cache_v1:u-ana:board', 25 * HOUR)],
    ['belongs to another account', () => storeCopy('sistema_cache_v1:u-bia:board', HOUR)],
    ['does not parse', () => localStorage.setItem('sistema_cache_v1:u-ana:board', '{"at":')],
    ['has no time', () => localStorage.setItem('sistema_cache_v1:u-ana:board', JSON.stringify({ data: board }))],
    ['does not exist', () => undefined],
  ])('raises the first error when the stored copy %s', async (_case, arrange) => {
    arrange();
    await expect(cachedRead('board', serverDown)).rejects.toThrow('Load failed');
  });

  it.each([401, 403, 499])('never hides a %i behind the stored copy', async (status) => {
    storeCopy('sistema_cache_v1:u-ana:board', HOUR);
    await expect(cachedRead('board', () => Promise.reject(new ApiError('x', status)))).rejects.toMatchObject({ status });
  });

  describe('across an account change while loading', () => {
    it('refuses the fresh answer with 499 and stores nothing', async () => {
      const read = cachedRead('board', async () => {
        signedInOnDevice('u-bia');
        return board;
      });
      await expect(read).rejects.toMatchObject({ message: 'A conta mudou durante a leitura.', status: 499 });
      expect(Object.keys(localStorage)).toEqual(['notes_user']);
    });

    it('raises the failure instead of answering a copy', async () => {
      storeCopy('sistema_cache_v1:u-bia:board', HOUR);
      const read = cachedRead('board', () => {
        signedInOnDevice('u-bia');
        return serverDown();
      });
      await expect(read).rejects.toThrow('Load failed');
    });
  });

  it('answers the fresh data even when storage refuses to keep it', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await expect(cachedRead('board', async () => board)).resolves.toMatchObject({ data: board, stale: false });
  });
});
