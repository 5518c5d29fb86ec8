import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadPageCode } from './pageCode';

const NOW = Date.UTC(2026, 4, 20, 12);
const missingChunk = () => Promise.reject(new TypeError('Importing a module script failed.'));

let reload: ReturnType<typeof vi.fn<() => void>>;

beforeEach(() => {
  sessionStorage.clear();
  vi.useFakeTimers({ now: NOW, toFake: ['Date'] });
  reload = vi.fn<() => void>();
});

afterEach(() => {
  vi.useRealTimers();
});

/** Settles within the test, or answers "pending" for a load that never settles. */
function outcome(load: Promise<unknown>): Promise<unknown> {
  return Promise.race([
    load.then((value) => ({ value }), (error: unknown) => ({ error })),
    new Promise((resolve) => setTimeout(() => resolve('pending'), 20)),
  ]);
}

describe('loadPageCode', () => {
  it('answers the page\'s code', async () => {
    await expect(loadPageCode(async () => 'page', reload)).resolves.toBe('page');
    expect(reload).not.toHaveBeenCalled();
  });

  it('reloads the window once when the code fails to load, and never settles that load', async () => {
    expect(await outcome(loadPageCode(missingChunk, reload))).toBe('pending');
    expect(reload).toHaveBeenCalledTimes(1);
    expect(sessionStorage.getItem('chunk_reload_v1')).toBe(String(NOW));
  });

  it('raises a second failure instead of reloading again', async () => {
    void loadPageCode(missingChunk, reload);
    await expect(loadPageCode(missingChunk, reload)).rejects.toThrow('Importing a module script failed.');
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it('after a reload, raises when the same code fails again, so a broken page cannot reload for ever', async () => {
    sessionStorage.setItem('chunk_reload_v1', String(NOW - 1_000));
    await expect(loadPageCode(missingChunk, reload)).rejects.toThrow('Importing a module script failed.');
    expect(reload).not.toHaveBeenCalled();
  });

  it('clears the mark once code loads, so a later failure may reload again', async () => {
    sessionStorage.setItem('chunk_reload_v1', String(NOW - 1_000));
    await loadPageCode(async () => 'page', reload);
    expect(sessionStorage.getItem('chunk_reload_v1')).toBeNull();
    expect(await outcome(loadPageCode(missingChunk, reload))).toBe('pending');
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it('raises instead of reloading when the mark cannot be kept', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    await expect(loadPageCode(missingChunk, reload)).rejects.toThrow('Importing a module script failed.');
    expect(reload).not.toHaveBeenCalled();
  });
});
