import { describe, expect, it } from 'vitest';
import type { LineShape } from './lineShapes';
import { barToneOf, lineShapeOf } from './lineShapes';

describe('the shape of a line', () => {
  it.each<[string, string, LineShape]>([
    ['an empty line', '   ', { shape: 'empty' }],
    ['an identifier line', '  ID: 0a1B2c3D4e ', { shape: 'identifier' }],
    ['a rule of box characters', '══════════', { shape: 'rule' }],
    ['a rule of mixed dashes', '-—-—-—', { shape: 'rule' }],
    ['a level 1 heading, its colon dropped', '# Resumo do dia:', { shape: 'heading', major: true, text: 'Resumo do dia' }],
    ['a level 4 heading', '#### Detalhes', { shape: 'heading', major: false, text: 'Detalhes' }],
    ['a section between marks', '⚔️ *Missões ativas* ⚔️', { shape: 'section', mark: '⚔️', text: 'Missões ativas' }],
    [
      'a progress line with plain figures',
      'EXP: `████░░░░` 1500/20000 (7.5%)',
      { shape: 'progress', label: 'EXP', tone: 'accent', current: 1500, max: 20000, percent: 7.5 },
    ],
    [
      'a progress line in pt-BR grouping',
      'XP da semana: `██░░` 1.500/20.000,5 (66.666%)',
      { shape: 'progress', label: 'XP da semana', tone: 'accent', current: 1500, max: 20000.5, percent: 66.666 },
    ],
    [
      'a progress line over the top',
      'Vida: `██████` 120/100 (120%)',
      { shape: 'progress', label: 'Vida', tone: 'bad', current: 120, max: 100, percent: 120 },
    ],
    [
      'two stat pairs with a separator',
      '❤️ HP: `100` | ⚡ ST: `42`',
      { shape: 'stats', stats: [{ mark: '❤️', key: 'HP', value: '100' }, { mark: '⚡', key: 'ST', value: '42' }] },
    ],
    [
      'an event row with a detail',
      '[10:42:07] CARD.MOVED — Relatório → Done',
      { shape: 'event', time: '10:42:07', name: 'CARD.MOVED', category: 'CARD', detail: 'Relatório → Done' },
    ],
    [
      'an event row without a detail',
      '[2026-03-01] LEVEL.UP',
      { shape: 'event', time: '2026-03-01', name: 'LEVEL.UP', category: 'LEVEL', detail: '' },
    ],
    ['a gain of points', '+25 EXP — Tarefa concluída', { shape: 'points', amount: 25, text: 'Tarefa concluída' }],
    ['a loss of points', '-10 EXP — Prazo perdido', { shape: 'points', amount: -10, text: 'Prazo perdido' }],
    ['a hyphen bullet', '  - item da lista', { shape: 'bullet', text: 'item da lista' }],
    ['a dot bullet', '• outro item', { shape: 'bullet', text: 'outro item' }],
    ['a line kept as written', '  texto **solto** ', { shape: 'plain', text: '  texto **solto** ' }],
    ['an identifier too short to drop', 'ID: 0a1b2', { shape: 'plain', text: 'ID: 0a1b2' }],
    ['a rule too short', '=====', { shape: 'plain', text: '=====' }],
    ['a progress line whose figures are no numbers', 'HP: `██` 1,2.3/4 (5%)', { shape: 'plain', text: 'HP: `██` 1,2.3/4 (5%)' }],
    ['bold text, not a section of asterisks', '**importante**', { shape: 'plain', text: '**importante**' }],
    ['a section with different marks', '⚔️ *Missões* 🛡️', { shape: 'plain', text: '⚔️ *Missões* 🛡️' }],
    ['a single stat pair', '❤️ HP: `100`', { shape: 'plain', text: '❤️ HP: `100`' }],
    [
      'stat pairs mixed with words, so nothing is dropped',
      '❤️ HP: `100` e também ⚡ ST: `42`',
      { shape: 'plain', text: '❤️ HP: `100` e também ⚡ ST: `42`' },
    ],
    ['an event name in lower case', '[10:42:07] card.moved', { shape: 'plain', text: '[10:42:07] card.moved' }],
    ['a time too short for an event row', '[10] CARD.MOVED', { shape: 'plain', text: '[10] CARD.MOVED' }],
    ['a hyphen glued to its text', '-nota', { shape: 'plain', text: '-nota' }],
  ])('reads %s', (_case, line, expected) => {
    expect(lineShapeOf(line)).toEqual(expected);
  });
});

describe('the colour of a progress bar', () => {
  it.each([
    ['Experiência', 'accent'],
    ['MP', 'mp'],
    ['Mana MP', 'mp'],
    ['Stamina', 'gold'],
    ['ST', 'gold'],
    ['HP', 'bad'],
    ['Vida', 'bad'],
    ['EXP do MP', 'accent'],
    ['Sprint', 'accent'],
    ['Tempo', 'accent'],
  ])('%s gives %s', (label, tone) => {
    expect(barToneOf(label)).toBe(tone);
  });
});
