/** A run of study text: plain text, or mathematics with its TeX source and whether it stands alone. */
export type Segment = { kind: 'text'; text: string } | { kind: 'maths'; tex: string; display: boolean };

/**
 * Delimited maths, tried in this order at each position, each the shortest match: a pair of "$$",
 * "\[ … \]", "\( … \)" (all three may span lines), then a pair of single "$" on one line.
 */
const DELIMITED = /\$\$([\s\S]+?)\$\$|\\\[([\s\S]+?)\\\]|\\\(([\s\S]+?)\\\)|\$([^$\n]+)\$/g;

/** The commands that mark the start of maths written without delimiters. */
const BARE_COMMANDS = [
  'frac', 'dfrac', 'tfrac', 'sqrt', 'log', 'ln', 'lim', 'sum', 'int', 'cdot', 'times', 'div', 'pm', 'mp',
  'leq', 'geq', 'neq', 'approx', 'equiv', 'infty', 'alpha', 'beta', 'gamma', 'theta', 'lambda', 'mu',
  'sigma', 'pi', 'Delta', 'Omega', 'left', 'right', 'text', 'mathrm', 'mathbb', 'exp', 'sin', 'cos', 'tan',
  'to', 'rightarrow', 'partial', 'nabla',
];
const BARE_START = new RegExp(`\\\\(?:${BARE_COMMANDS.join('|')})(?!\\p{L})`, 'gu');

/** A model that writes a wall of commands still gets a readable paragraph: the rest stays text. */
const BARE_FORMULAS_PER_SEGMENT = 30;

const LETTER = /\p{L}/u;
const COMMAND_LETTER = /[A-Za-z]/;
const DIGIT = /[0-9]/;
const FORMULA_CHARACTERS = new Set([...' +-*/^_()[]=<>|!\'`']);
const GIVEN_BACK = /[ +\-*/=<>,]+$/;

const isLetter = (character: string | undefined) => character !== undefined && LETTER.test(character);
const isDigit = (character: string | undefined) => character !== undefined && DIGIT.test(character);

/**
 * Where a formula written without delimiters ends, scanning from the backslash at `start`. Single
 * letters, digits, operators and anything inside braces continue it; a word of two or more letters
 * ends it, and trailing spaces and operators go back to the text.
 */
export function bareFormulaEnd(text: string, start: number): number {
  let depth = 0;
  let at = start;
  while (at < text.length) {
    const character = text[at]!;
    if (character === '{') depth += 1;
    else if (character === '}') depth -= 1;
    else if (character === '\\') {
      at += 1;
      while (at < text.length && COMMAND_LETTER.test(text[at]!)) at += 1;
      continue;
    } else if (depth > 0) {
      // Inside braces everything belongs to the formula.
    } else if ((character === ',' || character === '.') && isDigit(text[at - 1]) && isDigit(text[at + 1])) {
      // A decimal separator.
    } else if (isDigit(character) || FORMULA_CHARACTERS.has(character)) {
      // Digits, spaces and operators.
    } else if (isLetter(character)) {
      if (isLetter(text[at + 1])) break;
    } else break;
    at += 1;
  }
  const kept = text.slice(start, at).replace(GIVEN_BACK, '');
  return start + kept.length;
}

function pushText(segments: Segment[], text: string) {
  if (text !== '') segments.push({ kind: 'text', text });
}

/** Splits a text segment at the formulas written without delimiters. */
function splitBare(text: string, segments: Segment[]) {
  let from = 0;
  for (let found = 0; found < BARE_FORMULAS_PER_SEGMENT; found += 1) {
    BARE_START.lastIndex = from;
    const match = BARE_START.exec(text);
    if (!match) break;
    const end = bareFormulaEnd(text, match.index);
    if (end <= match.index) break;
    pushText(segments, text.slice(from, match.index));
    segments.push({ kind: 'maths', tex: text.slice(match.index, end).trim(), display: false });
    from = end;
  }
  pushText(segments, text.slice(from));
}

/** The segments of a text: delimited maths first, then bare commands in the text between. */
export function segmentMaths(text: string): Segment[] {
  const segments: Segment[] = [];
  let from = 0;
  for (const match of text.matchAll(DELIMITED)) {
    const [whole, doubleDollar, bracket, parenthesis, dollar] = match;
    splitBare(text.slice(from, match.index), segments);
    const tex = (doubleDollar ?? bracket ?? parenthesis ?? dollar ?? '').trim();
    segments.push({ kind: 'maths', tex, display: doubleDollar !== undefined || bracket !== undefined });
    from = match.index + whole.length;
  }
  splitBare(text.slice(from), segments);
  return segments;
}

/** Texts kept segmented; a lesson of a few hundred lines fits many times over. */
const CACHED_TEXTS = 4000;
const cache = new Map<string, Segment[]>();

/**
 * `segmentMaths`, remembered per text, so redrawing a lesson does not scan it again. The oldest
 * texts are forgotten first once the cache is full.
 */
export function cachedSegments(text: string): Segment[] {
  const known = cache.get(text);
  if (known) return known;
  const segments = segmentMaths(text);
  if (cache.size >= CACHED_TEXTS) cache.delete(cache.keys().next().value!);
  cache.set(text, segments);
  return segments;
}
