import { describe, expect, it } from 'vitest';
import { excerpt, listCacheName, listParams, splitTags } from './noteRules';

describe('note rules', () => {
  it.each([
    ['', []],
    [' a , b ,, a ', ['a', 'b', 'a']],
    [',,,', []],
    ['ação, São Paulo', ['ação', 'São Paulo']],
  ])('splits the tag field %j', (field, tags) => {
    expect(splitTags(field)).toEqual(tags);
  });

  it('cuts a long text at 240 characters, counting accented letters as one', () => {
    expect(excerpt('é'.repeat(240))).toBe('é'.repeat(240));
    expect(excerpt(`${'é'.repeat(240)}x\ny`)).toBe(`${'é'.repeat(240)}…`);
    expect(excerpt('linha\nlinha')).toBe('linha\nlinha');
  });

  it('names a stored copy per search and filter', () => {
    expect(listCacheName(listParams('', { kind: 'none' }))).toBe('notes:||');
    expect(listCacheName(listParams('sao', { kind: 'tag', value: 'prova' }))).toBe('notes:sao|prova|');
    expect(listCacheName(listParams('', { kind: 'category', value: 'ideia' }))).toBe('notes:||ideia');
  });
});
