import { describe, expect, it } from 'vitest';
import type { InlineRun } from './inlineMarkdown';
import { parseInlineMarkdown } from './inlineMarkdown';

const text = (value: string): InlineRun => ({ kind: 'text', text: value });
const link = (label: string, target: string): InlineRun => ({ kind: 'link', label, target });
const strong = (value: string): InlineRun => ({ kind: 'strong', text: value });
const emphasis = (value: string): InlineRun => ({ kind: 'emphasis', text: value });
const code = (value: string): InlineRun => ({ kind: 'code', text: value });

describe('inline Markdown', () => {
  it.each<[string, string, InlineRun[]]>([
    ['bold, italic and code', '**a** e *b* com `c`', [strong('a'), text(' e '), emphasis('b'), text(' com '), code('c')]],
    ['bold before italic at the same place', '***x***', [strong('*x'), text('*')]],
    ['code keeps its stars', '`**x**` fim', [code('**x**'), text(' fim')]],
    ['a lone star or backtick as text', '2 * 3 e `x', [text('2 * 3 e `x')]],
    ['a web link', 'veja [o guia](https://exemplo.org/a?b=1).', [text('veja '), link('o guia', 'https://exemplo.org/a?b=1'), text('.')]],
    ['one level of parentheses in a target', '[f](https://w.org/F_(x)) ok', [link('f', 'https://w.org/F_(x)'), text(' ok')]],
    ['a scheme in capitals', '[a](HTTP://x.org)', [link('a', 'HTTP://x.org')]],
    ['a place in the page and a path on this origin', '[a](#b) [c](/d)', [link('a', '#b'), text(' '), link('c', '/d')]],
    ['a script address as its label only', '[clique](javascript:alert(1))', [text('clique')]],
    ['a data address as its label only', '[x](data:text/html,<b>)', [text('x')]],
    ['an address of another origin without scheme as its label only', '[x](//mal.example/a)', [text('x')]],
    ['a mail address as its label only', '[x](mailto:a@b.c)', [text('x')]],
    ['a target with a space is not a link', '[a](https://x.org/a b)', [text('[a](https://x.org/a b)')]],
    ['a label across a line break is not a link', '[a\nb](https://x.org)', [text('[a\nb](https://x.org)')]],
    ['markup inside text stays text', '<img src=x onerror=alert(1)>', [text('<img src=x onerror=alert(1)>')]],
  ])('reads %s', (_case, input, expected) => {
    expect(parseInlineMarkdown(input)).toEqual(expected);
  });
});
