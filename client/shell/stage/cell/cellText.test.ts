import { describe, expect, it } from 'vitest';
import { resolveTarget } from '../../hub/hubTarget';
import { buildShelfMap } from '../../hub/shelfMap';
import { cellEyebrow, cellIdentity, cellTitle } from './cellText';

const map = buildShelfMap({
  modules: { study: true, projects: true },
  adminAccess: false,
  study: { tracks: [{ id: 7, title: 'Álgebra', status: 'ACTIVE' }], reviewDue: 0, loaded: true },
  wantedRoute: 'game',
});
const at = (route: string) => resolveTarget(route, map);

describe('the cell', () => {
  it.each([
    ['board', 'TRABALHO · ESTANTE 1 DE 2 · À DIREITA', 'Quadro'],
    ['architect', 'ASSISTENTE · À FRENTE', 'Conversa'],
    ['study/7/licao/3', 'ESTUDO › ÁLGEBRA · ATRÁS DA ESTANTE', 'Lição'],
    ['papers/9', 'ACERVO › PAPERS · ATRÁS DA ESTANTE', 'Leitura'],
  ])('at %s reads %j over %j', (route, eyebrow, title) => {
    expect([cellEyebrow(at(route), map), cellTitle(at(route))]).toEqual([eyebrow, title]);
  });

  it('keeps one study page and one papers page across their shelves and rooms, and a page per other shelf', () => {
    expect(new Set(['study', 'study/revisao', 'study/7', 'study/7/licao/1'].map((r) => cellIdentity(at(r))))).toEqual(new Set(['study']));
    expect(cellIdentity(at('papers'))).toBe(cellIdentity(at('papers/4')));
    expect(cellIdentity(at('board'))).not.toBe(cellIdentity(at('projects')));
  });
});
