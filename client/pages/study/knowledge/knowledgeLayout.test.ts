import { describe, expect, it } from 'vitest';
import type { StudyConcept } from '../../../core/api/areas/study';
import { conceptDepths, conceptLayers, defaultSelection, groupsByTrack, layoutGroup, layoutGroups, masteryKind } from './knowledgeLayout';

const concept = (name: string, parents: string[] = [], p_know = 0.5, opportunities = 1): StudyConcept => ({
  name,
  parents,
  p_know,
  opportunities,
});

const names = (layers: StudyConcept[][]) => layers.map((layer) => layer.map((c) => c.name));

describe('layers of a group', () => {
  it('puts roots on top and each concept one layer below its deepest parent', () => {
    const layers = conceptLayers([
      concept('derivada', ['limite', 'função']),
      concept('função'),
      concept('limite', ['função']),
      concept('integral', ['derivada']),
    ]);
    expect(names(layers)).toEqual([['função'], ['limite'], ['derivada'], ['integral']]);
  });

  it('ends a cycle: A then B naming each other get depths 2 and 1 and the top layer stays empty', () => {
    const concepts = [concept('A', ['B']), concept('B', ['A'])];
    expect(Object.fromEntries(conceptDepths(concepts))).toEqual({ A: 2, B: 1 });
    expect(names(conceptLayers(concepts))).toEqual([[], ['B'], ['A']]);
  });

  it('ignores a parent that is not in the group', () => {
    expect(Object.fromEntries(conceptDepths([concept('A', ['fantasma']), concept('B', ['A', 'B'])]))).toEqual({ A: 0, B: 1 });
  });

  it('orders a layer weakest first, unobserved counting as 0, ties in input order', () => {
    const layer = conceptLayers([
      concept('forte', [], 0.9),
      concept('fraco', [], 0.2),
      concept('novo', [], 0, 0),
      concept('empate', [], 0.2),
    ]);
    expect(names(layer)).toEqual([['novo', 'fraco', 'empate', 'forte']]);
  });
});

describe('drawing a group', () => {
  it('draws a cycle and a missing parent without losing a node, left to right by weakness', () => {
    const group = layoutGroup(
      {
        title: 'Cálculo',
        concepts: [concept('A', ['B'], 0.7), concept('B', ['A'], 0.3), concept('C', ['sumiu'], 0.9), concept('D', ['C'], 0.1)],
      },
      0,
    );
    expect(group.nodes.map((node) => node.concept.name).sort()).toEqual(['A', 'B', 'C', 'D']);
    expect(group.edges.map((edge) => `${edge.parent}>${edge.child}`).sort()).toEqual(['A>B', 'B>A', 'C>D']);
    const at = (name: string) => group.nodes.find((node) => node.concept.name === name) as (typeof group.nodes)[number];
    expect(at('C').y).toBeLessThan(at('D').y);
    expect(at('B').y).toBeLessThan(at('A').y);
    // B (0.3) and D (0.1) share layer 1: D is weaker, so it is on the left.
    expect(at('D').y).toBe(at('B').y);
    expect(at('D').x).toBeLessThan(at('B').x);
    for (const edge of group.edges) expect(edge.path).toMatch(/^M[\d.-]+,[\d.-]+ C/);
  });

  it.each([
    { size: 3, width: 620 },
    { size: 6, width: 900 },
  ])('is as wide as its widest layer needs: $size side by side are $width wide', ({ size, width }) => {
    const concepts = Array.from({ length: size }, (_, i) => concept(`c${i}`));
    const group = layoutGroup({ title: 't', concepts }, 0);
    expect(group.width).toBe(width);
    const xs = group.nodes.map((node) => node.x).sort((a, b) => a - b);
    for (let i = 1; i < xs.length; i += 1) expect((xs[i] as number) - (xs[i - 1] as number)).toBeGreaterThanOrEqual(140);
  });

  it('stacks groups with their titles and leaves out empty ones', () => {
    const drawing = layoutGroups([
      { title: 'Um', concepts: [concept('a'), concept('b', ['a'])] },
      { title: 'Vazio', concepts: [] },
      { title: 'Dois', concepts: [concept('c')] },
    ]);
    expect(drawing.groups.map((group) => group.title)).toEqual(['Um', 'Dois']);
    const [one, two] = drawing.groups as [(typeof drawing.groups)[0], (typeof drawing.groups)[0]];
    expect(one.height).toBe(118 * 2 + 30);
    expect(two.titleY).toBe(16 + one.height + 44);
    expect(drawing.height).toBe(two.titleY + two.height + 44);
  });
});

describe('the concept shown first', () => {
  const groups = [
    { title: 'T', concepts: [concept('novo', [], 0, 0), concept('médio', [], 0.6), concept('fraco', [], 0.3), concept('fraco2', [], 0.3)] },
  ];
  it.each([
    { name: 'the weakest observed, first on ties', current: null, expected: { group: 'T', name: 'fraco' } },
    { name: 'the current one while it is drawn', current: { group: 'T', name: 'médio' }, expected: { group: 'T', name: 'médio' } },
    { name: 'a new one when the current is gone', current: { group: 'X', name: 'médio' }, expected: { group: 'T', name: 'fraco' } },
  ])('is $name', ({ current, expected }) => {
    expect(defaultSelection(groups, current)).toEqual(expected);
  });

  it('is the weakest of all when none is observed, and none for an empty map', () => {
    expect(defaultSelection([{ title: 'T', concepts: [concept('a', [], 0.4, 0), concept('b', [], 0.1, 0)] }], null)).toEqual({
      group: 'T',
      name: 'b',
    });
    expect(defaultSelection([{ title: 'T', concepts: [] }], null)).toBeNull();
  });
});

it('groups every concept of the general scope under its track title', () => {
  const groups = groupsByTrack(
    [
      { ...concept('a'), track_id: 1 },
      { ...concept('b'), track_id: 2 },
      { ...concept('c'), track_id: 1 },
    ],
    (id) => `Trilha ${id}`,
  );
  expect(groups.map((group) => [group.title, group.concepts.map((c) => c.name)])).toEqual([
    ['Trilha 1', ['a', 'c']],
    ['Trilha 2', ['b']],
  ]);
});

it.each([
  [concept('x', [], 0.49), 'weak'],
  [concept('x', [], 0.5), 'consolidating'],
  [concept('x', [], 0.8), 'mastered'],
  [concept('x', [], 0.95, 0), 'unobserved'],
])('tints %o as %s', (c, kind) => {
  expect(masteryKind(c)).toBe(kind);
});

/** A layered map of `count` concepts where each has two parents among the earlier ones. */
function bigMap(count: number): StudyConcept[] {
  let seed = 7;
  const random = () => {
    seed = (seed * 48271) % 2147483647;
    return seed / 2147483647;
  };
  return Array.from({ length: count }, (_, i) =>
    concept(
      `conceito ${i}`,
      i < 10 ? [] : [`conceito ${Math.floor(random() * i)}`, `conceito ${Math.floor(random() * i)}`],
      random(),
    ),
  );
}

it('lays out 300 concepts with 600 edges quickly', () => {
  const concepts = bigMap(310);
  const edgeCount = concepts.reduce((sum, c) => sum + new Set(c.parents).size, 0);
  const runs: number[] = [];
  let drawing = layoutGroups([{ title: 'grande', concepts }]);
  for (let run = 0; run < 5; run += 1) {
    const started = performance.now();
    drawing = layoutGroups([{ title: 'grande', concepts }]);
    runs.push(performance.now() - started);
  }
  runs.sort((a, b) => a - b);
  console.info(`knowledge layout: ${concepts.length} concepts, ${edgeCount} edges, median ${runs[2]?.toFixed(1)} ms, worst ${runs[4]?.toFixed(1)} ms`);
  expect(drawing.groups[0]?.nodes).toHaveLength(concepts.length);
  expect(runs[2]).toBeLessThan(100);
});
