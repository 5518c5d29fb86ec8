/** Where the caret or selection was; null when the field had none. */
export interface FieldSelection {
  start: number | null;
  end: number | null;
}

export interface Insertion {
  value: string;
  /** Where the caret goes: the end of the inserted piece. */
  caret: number;
}

const ENDS_IN_SPACE = /\s$/;
const STARTS_WITH_SPACE = /^\s/;

const clamp = (n: number, low: number, high: number) => Math.min(Math.max(n, low), high);

/**
 * Puts dictated text in place of the selection (at the end of the text when there is none),
 * adding one space on either side only where it would otherwise run into a word.
 */
export function insertDictation(value: string, selection: FieldSelection, dictated: string): Insertion {
  const text = dictated.trim();
  const start = clamp(selection.start ?? value.length, 0, value.length);
  const end = clamp(selection.end ?? start, start, value.length);
  const before = value.slice(0, start);
  const after = value.slice(end);
  if (text === '') return { value, caret: start };
  const lead = before !== '' && !ENDS_IN_SPACE.test(before) ? ' ' : '';
  const trail = after !== '' && !STARTS_WITH_SPACE.test(after) ? ' ' : '';
  const piece = `${lead}${text}${trail}`;
  return { value: `${before}${piece}${after}`, caret: before.length + piece.length };
}
