import { describe, expect, it } from 'vitest';
import type { AgentBlock, CardItem } from './blocks';
import { parseInlineMarks } from './inlineMarks';
import { lineShapeOf } from './lineShapes';
import { parseAgentText } from './parseAgentText';

const item = (title: string, fields: Partial<CardItem> = {}): CardItem => ({
  difficulty: 2,
  title,
  list: 'To Do',
  overdue: null,
  due: null,
  ago: null,
  ...fields,
});
const text = (...lines: string[]): AgentBlock => ({ type: 'text', lines });
const cards = (title: string | null, ...items: CardItem[]): AgentBlock => ({ type: 'cards', title, items });
const a2ui = (kind: string, json: string): AgentBlock => ({ type: 'a2ui', kind, json });

describe('parsing agent text into blocks', () => {
  it.each<[string, string | null | undefined, AgentBlock[]]>([
    ['absent content as one empty line', undefined, [text('')]],
    ['null content the same way', null, [text('')]],
    ['plain lines as one text block', 'Olá\nTudo bem?', [text('Olá', 'Tudo bem?')]],
    ['escaped line feeds as real ones', 'um\\ndois\\n\\ntrês', [text('um', 'dois', '', 'três')]],
    [
      'two consecutive task lines as one list',
      '- (2) A [To Do]\n- (2) B [To Do]',
      [cards(null, item('A'), item('B'))],
    ],
    [
      'task lines split by a header as two lists, the second titled',
      '- (2) A [To Do]\n🔴 **Atrasados** (1):\n- (2) B [To Do]',
      [cards(null, item('A')), cards('Atrasados', item('B'))],
    ],
    [
      'task lines split by text as two lists around it',
      '- (2) A [To Do]\nentre\n- (2) B [To Do]',
      [cards(null, item('A')), text('entre'), cards(null, item('B'))],
    ],
    [
      'a header followed by text as the bold header text',
      '**Hoje** (2):\nNada pendente.',
      [text('**Hoje** (2)', 'Nada pendente.')],
    ],
    ['a header at the very end as text', 'Resumo\n**Hoje** (0)', [text('Resumo'), text('**Hoje** (0)')]],
    [
      'a header replaced by another as text, the second titling the list',
      '🔴 **Atrasados** (0):\n🟡 **Hoje** (1):\n- (2) A [To Do]',
      [text('**Atrasados** (0)'), cards('Hoje', item('A'))],
    ],
    [
      'a task line with its identifier marker, the marker left out',
      '- (2) A [To Do] (ID: 0a1b2c3d)',
      [cards(null, item('A'))],
    ],
    [
      'a quiz fence between text',
      'Antes\n```a2ui:quiz\n{"questions": []}\n```\nDepois',
      [text('Antes'), a2ui('quiz', '{"questions": []}'), text('Depois')],
    ],
    [
      'fence lines with spaces around them, the body verbatim',
      '  ```a2ui:flash_cards2   \n  {\n    "cards": []\n  }\n   ```  ',
      [a2ui('flash_cards2', '  {\n    "cards": []\n  }')],
    ],
    [
      'task lines and headers inside a fence as its body',
      '```a2ui:quiz\n**Hoje** (1):\n- (2) A [To Do]\n```',
      [a2ui('quiz', '**Hoje** (1):\n- (2) A [To Do]')],
    ],
    [
      'an unterminated fence as text, without its opening line',
      'Veja:\n```a2ui:quiz\n{"questions": [\n- (2) A [To Do]',
      [text('Veja:'), text('{"questions": [', '- (2) A [To Do]')],
    ],
    [
      'a fence opening with text after the kind as ordinary text',
      '```a2ui:quiz extra\n{}\n```',
      [text('```a2ui:quiz extra', '{}', '```')],
    ],
    ['a plain code fence as ordinary text', '```js\nalert(1)\n```', [text('```js', 'alert(1)', '```')]],
    [
      'a header right before a fence as text ahead of it',
      '**Quiz** (2):\n```a2ui:quiz\n{}\n```',
      [text('**Quiz** (2)'), a2ui('quiz', '{}')],
    ],
  ])('reads %s', (_case, content, expected) => {
    expect(parseAgentText(content)).toEqual(expected);
  });
});

describe('long hostile lines', () => {
  const LENGTH = 50_000;
  /** Far above linear work on these lines, far below what backtracking over them costs. */
  const BUDGET_MS = 1_000;
  const repeat = (piece: string) => piece.repeat(Math.ceil(LENGTH / piece.length));

  it.each([
    ['opening brackets after a task prefix', `- (1) ${repeat('[')}`],
    ['bracket pairs that never end validly', `- (1) a ${repeat('[ ')}]x`],
    ['a run of spaces before a stray character', `- (1) a${repeat(' ')}x`],
    ['list names followed by dashes', `- (1) a ${repeat('[b] — ')}x`],
    ['spaces inside a heading', `#${repeat(' ')}x`],
    ['spaces after a list header', `**a** (1)${repeat(' ')}x`],
    ['colons of a would-be progress line', repeat('a: ')],
    ['would-be stat pairs', `${repeat('ab CD: `')}x`],
    ['unclosed bold', repeat('**a')],
    ['lone stars', repeat('* ')],
  ])('reads %s in linear time', (_case, line) => {
    const started = performance.now();
    for (const block of parseAgentText(line)) {
      if (block.type === 'text') block.lines.forEach((text) => [lineShapeOf(text), parseInlineMarks(text)]);
    }
    expect(performance.now() - started).toBeLessThan(BUDGET_MS);
  });
});
