import { describe, expect, it } from 'vitest';
import type { Segment } from './mathSegments';
import { cachedSegments, segmentMaths } from './mathSegments';

const text = (value: string): Segment => ({ kind: 'text', text: value });
const inline = (tex: string): Segment => ({ kind: 'maths', tex, display: false });
const display = (tex: string): Segment => ({ kind: 'maths', tex, display: true });

describe('delimited maths', () => {
  it.each<[string, string, Segment[]]>([
    ['a pair of single dollars as inline maths', 'seja $x^2$ dado', [text('seja '), inline('x^2'), text(' dado')]],
    ['double dollars as display maths, trimmed, across lines', 'a\n$$ x +\n y $$\nb', [text('a\n'), display('x +\n y'), text('\nb')]],
    ['brackets as display maths', '\\[a=b\\] fim', [display('a=b'), text(' fim')]],
    ['parentheses as inline maths across lines', 'é \\(a\n+b\\).', [text('é '), inline('a\n+b'), text('.')]],
    ['the shortest pair each time', '$a$ e $b$', [inline('a'), text(' e '), inline('b')]],
    ['double dollars before single ones at the same place', '$$a$$ $b$', [display('a'), text(' '), inline('b')]],
    ['a lone dollar as plain text', 'custa $5 reais', [text('custa $5 reais')]],
    ['single dollars never across a line break', 'de $5\na $6', [text('de $5\na $6')]],
    ['an unclosed pair of double dollars falls back to single ones', '$$a$ b', [text('$'), inline('a'), text(' b')]],
    ['no maths at all', 'só texto', [text('só texto')]],
    ['nothing for an empty text', '', []],
  ])('reads %s', (_case, input, expected) => {
    expect(segmentMaths(input)).toEqual(expected);
  });
});

describe('maths written without delimiters', () => {
  it.each<[string, string, Segment[]]>([
    [
      'single letters continue a formula and a comma after a letter ends it',
      'A área é \\frac{1}{2} b h, logo',
      [text('A área é '), inline('\\frac{1}{2} b h'), text(', logo')],
    ],
    ['single letters and spaces join two commands', 'use \\alpha e \\beta', [text('use '), inline('\\alpha e \\beta')]],
    ['a decimal comma between digits stays inside', 'vale \\pi \\approx 3,14 e mais', [text('vale '), inline('\\pi \\approx 3,14 e'), text(' mais')]],
    ['a comma not between digits ends it', 'então \\sqrt{2}, certo', [text('então '), inline('\\sqrt{2}'), text(', certo')]],
    ['a decimal point between digits stays inside', 'cerca de \\pi = 3.14.', [text('cerca de '), inline('\\pi = 3.14'), text('.')]],
    ['a word of two letters ends it', '\\sin x vale zero', [inline('\\sin x'), text(' vale zero')]],
    ['everything inside braces belongs to it', '\\text{área total} = 4 m', [inline('\\text{área total} = 4 m')]],
    ['trailing operators and spaces go back to the text', 'x \\leq 2 + = rest', [text('x '), inline('\\leq 2'), text(' + = rest')]],
    ['a command followed by a letter is not one of the list', '\\sinh x e \\pis', [text('\\sinh x e \\pis')]],
    ['operators, brackets and quotes continue it', '\\lim_{x \\to 0} (f(x))^2! para', [inline("\\lim_{x \\to 0} (f(x))^2!"), text(' para')]],
    ['an accented single letter counts as a letter', '\\alpha é o ângulo', [inline('\\alpha é o'), text(' ângulo')]],
    [
      'bare commands in the text between delimited maths',
      '$a$ e \\cdot 2 fim',
      [inline('a'), text(' e '), inline('\\cdot 2'), text(' fim')],
    ],
  ])('reads %s', (_case, input, expected) => {
    expect(segmentMaths(input)).toEqual(expected);
  });

  it('takes at most 30 formulas from one text segment and leaves the rest as text', () => {
    const input = Array.from({ length: 32 }, (_, index) => `\\pi ${index} ok`).join(' ');
    const segments = segmentMaths(input);
    expect(segments.filter((segment) => segment.kind === 'maths')).toHaveLength(30);
    expect(segments.at(-1)).toEqual(text(' ok \\pi 30 ok \\pi 31 ok'));
  });
});

describe('remembered segments', () => {
  it('answers the same segments for the same text without scanning again', () => {
    const first = cachedSegments('sempre $x$ igual');
    expect(cachedSegments('sempre $x$ igual')).toBe(first);
    expect(first).toEqual(segmentMaths('sempre $x$ igual'));
  });
});
