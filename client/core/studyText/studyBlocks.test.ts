import { describe, expect, it } from 'vitest';
import type { StudyBlock } from './studyBlocks';
import { parseStudyBlocks } from './studyBlocks';

describe('study blocks', () => {
  it.each<[string, string, StudyBlock[]]>([
    ['headings of one to six marks', '# Um\n###### Seis', [{ kind: 'heading', level: 1, text: 'Um' }, { kind: 'heading', level: 6, text: 'Seis' }]],
    ['seven marks or no space as a paragraph', '####### x\n#x', [{ kind: 'paragraph', text: '####### x' }, { kind: 'paragraph', text: '#x' }]],
    ['bullets with a dash or a star', '- a\n* b', [{ kind: 'bullet', text: 'a' }, { kind: 'bullet', text: 'b' }]],
    ['a starred word as a paragraph, not a bullet', '*ênfase* aqui', [{ kind: 'paragraph', text: '*ênfase* aqui' }]],
    ['numbered items keeping their number', '12. doze', [{ kind: 'numbered', number: '12', text: 'doze' }]],
    ['an empty or blank line as a gap, lines trimmed', '  a  \n   \n\tb', [{ kind: 'paragraph', text: 'a' }, { kind: 'gap' }, { kind: 'paragraph', text: 'b' }]],
    ['Windows line breaks', 'a\r\n- b', [{ kind: 'paragraph', text: 'a' }, { kind: 'bullet', text: 'b' }]],
    ['no blocks for an empty text', '', []],
  ])('reads %s', (_case, input, expected) => {
    expect(parseStudyBlocks(input)).toEqual(expected);
  });
});
