import { describe, expect, it } from 'vitest';
import type { InlineMark } from './inlineMarks';
import { linkLabel, parseInlineMarks } from './inlineMarks';

const plain = (text: string): InlineMark => ({ mark: 'text', text });
const bold = (...marks: InlineMark[]): InlineMark => ({ mark: 'bold', marks });
const code = (text: string): InlineMark => ({ mark: 'code', text });
const link = (address: string, label: string): InlineMark => ({ mark: 'link', address, label });

describe('inline marks', () => {
  it.each<[string, string, InlineMark[]]>([
    ['plain text', 'só texto', [plain('só texto')]],
    ['double and single stars as bold', '**a** e *b*', [bold(plain('a')), plain(' e '), bold(plain('b'))]],
    ['inline code, its stars kept', 'use `**x**` aqui', [plain('use '), code('**x**'), plain(' aqui')]],
    [
      'a link inside bold',
      '**veja https://example.com/a**',
      [bold(plain('veja '), link('https://example.com/a', 'example.com/a'))],
    ],
    [
      'a link ended by a bracket or a quote',
      '(https://example.com/x) "http://a.io/b"',
      [plain('('), link('https://example.com/x', 'example.com/x'), plain(') "'), link('http://a.io/b', 'a.io/b'), plain('"')],
    ],
    [
      'stars nested in stars, the earliest match first',
      '**a *b* c**',
      [plain('*'), bold(plain('a ')), plain('b'), bold(plain(' c')), plain('*')],
    ],
    ['an unmatched star and backtick as text', 'a * b ` c', [plain('a * b ` c')]],
    ['an empty pair of stars as text', '****', [plain('****')]],
    ['a script address as text', 'javascript:alert(1)', [plain('javascript:alert(1)')]],
    ['a data address as text', 'data:text/html,<b>x</b>', [plain('data:text/html,<b>x</b>')]],
  ])('reads %s', (_case, line, expected) => {
    expect(parseInlineMarks(line)).toEqual(expected);
  });
});

describe('the text of a link', () => {
  it.each([
    ['the host alone for the root path', 'https://example.com/', 'example.com'],
    ['the host and path, without the query', 'https://example.com/docs/a?x=1#top', 'example.com/docs/a'],
    ['the port with the host', 'http://127.0.0.1:8420/api', '127.0.0.1:8420/api'],
    ['a text of exactly 42 characters whole', `https://a.io/${'b'.repeat(37)}`, `a.io/${'b'.repeat(37)}`],
    ['a text of 43 characters cut to 40 and an ellipsis', `https://a.io/${'b'.repeat(38)}`, `a.io/${'b'.repeat(35)}…`],
    ['an address that does not parse, cut the same way', `https://[x/${'c'.repeat(50)}`, `https://[x/${'c'.repeat(29)}…`],
  ])('shows %s', (_case, address, label) => {
    expect(linkLabel(address)).toBe(label);
  });
});
