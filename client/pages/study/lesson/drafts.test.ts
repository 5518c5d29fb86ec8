import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearDraft, readDraft, saveDraft } from './drafts';
import { QUIZ_DRAFTS_KEY } from './lessonKeys';

beforeEach(() => localStorage.clear());
afterEach(() => localStorage.clear());

describe('lesson drafts', () => {
  it('keeps each lesson its own answers across reads, and drops a lesson whose map empties', () => {
    saveDraft('a', { 0: 2, 1: 0 });
    saveDraft('b', { 3: 1 });
    expect(readDraft('a')).toEqual({ 0: 2, 1: 0 });
    expect(readDraft('b')).toEqual({ 3: 1 });
    expect(JSON.parse(localStorage.getItem(QUIZ_DRAFTS_KEY) ?? '')).toEqual({ a: { 0: 2, 1: 0 }, b: { 3: 1 } });

    saveDraft('a', {});
    expect(JSON.parse(localStorage.getItem(QUIZ_DRAFTS_KEY) ?? '')).toEqual({ b: { 3: 1 } });
    clearDraft('b');
    expect(readDraft('b')).toEqual({});
  });

  it.each([
    ['not JSON', '{rascunho'],
    ['a list', '[1,2]'],
    ['null', 'null'],
  ])('reads a stored value that is %s as no drafts, and writes over it', (_, stored) => {
    localStorage.setItem(QUIZ_DRAFTS_KEY, stored);
    expect(readDraft('a')).toEqual({});
    saveDraft('a', { 0: 1 });
    expect(readDraft('a')).toEqual({ 0: 1 });
  });

  it('leaves out entries that are not option numbers', () => {
    localStorage.setItem(QUIZ_DRAFTS_KEY, JSON.stringify({ a: { 0: 1, 1: 'b', x: 2, 2: -1, 3: 1.5 } }));
    expect(readDraft('a')).toEqual({ 0: 1 });
  });

  it('goes on without drafts when storage refuses to write', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(() => saveDraft('a', { 0: 1 })).not.toThrow();
    expect(readDraft('a')).toEqual({});
  });
});
