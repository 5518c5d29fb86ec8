import { describe, expect, it } from 'vitest';
import { insertDictation } from './insertDictation';

/** Writes a field's text with its caret as "|" or its selection as "[…]", and reads it back. */
function field(marked: string): { value: string; start: number | null; end: number | null } {
  const caret = marked.indexOf('|');
  if (caret >= 0) return { value: marked.replace('|', ''), start: caret, end: caret };
  const open = marked.indexOf('[');
  if (open < 0) return { value: marked, start: null, end: null };
  const close = marked.indexOf(']') - 1;
  return { value: marked.replace('[', '').replace(']', ''), start: open, end: close };
}

describe('inserting dictated text', () => {
  it.each([
    ['between words, with a space on each side', 'abc|def', 'ola', 'abc ola |def'],
    ['into an empty field, without spaces', '|', 'ola', 'ola|'],
    ['with no caret at all, at the end', 'abc', 'ola', 'abc ola|'],
    ['at the start, with a space behind only', '|def', 'ola', 'ola |def'],
    ['after a space, adding none in front', 'abc |def', 'ola', 'abc ola |def'],
    ['before a space, adding none behind', 'abc| def', 'ola', 'abc ola| def'],
    ['after a line break, adding no space in front', 'abc\n|', 'ola', 'abc\nola|'],
    ['before a tab, adding no space behind', 'abc|\tdef', 'ola', 'abc ola|\tdef'],
    ['trimmed of its own white space', 'abc|', '  ola mundo \n', 'abc ola mundo|'],
    ['in place of a selection', 'abc [xyz] def', 'ola', 'abc ola| def'],
    ['in place of a selection inside a word', 'ab[cd]ef', 'ola', 'ab ola |ef'],
    ['in place of all the text', '[abcdef]', 'ola', 'ola|'],
  ])('%s', (_case, before, dictated, after) => {
    const { value, start, end } = field(before);
    const inserted = insertDictation(value, { start, end }, dictated);
    const expected = field(after);
    expect(inserted).toEqual({ value: expected.value, caret: expected.start });
  });

  it.each([
    ['a caret past the end goes to the end', { start: 99, end: 99 }, 'abc ola'],
    ['a negative start goes to the beginning', { start: -4, end: 0 }, 'ola abc'],
    ['an end before the start is taken as the start', { start: 2, end: 1 }, 'ab ola c'],
  ])('clamps a selection out of range: %s', (_case, selection, value) => {
    expect(insertDictation('abc', selection, 'ola').value).toBe(value);
  });
});
