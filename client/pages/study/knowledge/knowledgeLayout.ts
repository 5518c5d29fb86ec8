import type { StudyConcept } from '../../../core/api/areas/study';
import { MASTERED_AT, WEAK_BELOW } from '../studyRules';

/**
 * The knowledge graph's geometry. Layers come from the concepts' parents (roots on top), the order
 * inside a layer puts the weakest concept on the left, and each layer shares the group's width in
 * equal slots. Every step is linear in the concepts and edges, so a map of hundreds of concepts is
 * laid out within a frame; a crossing-minimising layout (dagre) took seconds for 300 concepts.
 */

export interface KnowledgeGroup {
  title: string;
  concepts: readonly StudyConcept[];
}

export type MasteryKind = 'weak' | 'consolidating' | 'mastered' | 'unobserved';

export interface PlacedNode {
  concept: StudyConcept;
  x: number;
  y: number;
  depth: number;
}

export interface PlacedEdge {
  parent: string;
  child: string;
  /** SVG path data of the cubic curve from below the parent to above the child. */
  path: string;
}

export interface PlacedGroup {
  title: string;
  /** Where the group's title is written. */
  titleY: number;
  nodes: PlacedNode[];
  edges: PlacedEdge[];
  width: number;
  height: number;
}

export interface KnowledgeDrawing {
  groups: PlacedGroup[];
  width: number;
  height: number;
}

export const GraphGeometry = {
  nodeWidthPx: 110,
  nodeSlotPx: 140,
  layerStepPx: 118,
  nodeCirclePx: 44,
  /** How far below the centre an edge leaves its parent and above the centre it reaches its child. */
  edgeOffsetPx: 22,
  sideMarginPx: 30,
  minGroupWidthPx: 620,
  firstLayerTopPx: 40,
  groupBottomPx: 30,
  firstGroupTopPx: 16,
  titleToGroupPx: 14,
  betweenGroupsPx: 44,
} as const;

export const isObserved = (concept: StudyConcept) => (concept.opportunities ?? 0) > 0;

export function masteryKind(concept: StudyConcept): MasteryKind {
  if (!isObserved(concept)) return 'unobserved';
  const know = concept.p_know ?? 0;
  if (know < WEAK_BELOW) return 'weak';
  return know < MASTERED_AT ? 'consolidating' : 'mastered';
}

/** The concepts of a group by name; the first of two with one name wins. */
function byName(concepts: readonly StudyConcept[]): Map<string, StudyConcept> {
  const names = new Map<string, StudyConcept>();
  for (const concept of concepts) if (!names.has(concept.name)) names.set(concept.name, concept);
  return names;
}

/** A concept's parents that are in its group, once each. */
export function parentsInGroup(concept: StudyConcept, names: ReadonlyMap<string, StudyConcept>): string[] {
  return [...new Set(concept.parents ?? [])].filter((parent) => parent !== concept.name && names.has(parent));
}

/**
 * Depth of every concept: 0 without parents in the group, else one more than its deepest parent.
 * A parent met again on the current path counts as 0 there and is not remembered, so a cycle
 * ends instead of recursing forever.
 */
export function conceptDepths(concepts: readonly StudyConcept[]): Map<string, number> {
  const names = byName(concepts);
  const done = new Map<string, number>();
  const onPath = new Set<string>();
  const depthOf = (name: string): number => {
    const known = done.get(name);
    if (known !== undefined) return known;
    if (onPath.has(name)) return -1;
    onPath.add(name);
    const parents = parentsInGroup(names.get(name) as StudyConcept, names);
    const depth = parents.length === 0 ? 0 : 1 + Math.max(...parents.map((parent) => Math.max(0, depthOf(parent))));
    onPath.delete(name);
    done.set(name, depth);
    return depth;
  };
  for (const name of names.keys()) depthOf(name);
  return done;
}

/** The layers, each weakest first (ties keep the input order). */
export function conceptLayers(concepts: readonly StudyConcept[]): StudyConcept[][] {
  const depths = conceptDepths(concepts);
  const layers: StudyConcept[][] = [];
  for (const concept of byName(concepts).values()) {
    const depth = depths.get(concept.name) ?? 0;
    while (layers.length <= depth) layers.push([]);
    (layers[depth] as StudyConcept[]).push(concept);
  }
  for (const layer of layers) layer.sort((a, b) => (a.p_know ?? 0) - (b.p_know ?? 0));
  return layers;
}

const edgePath = (from: { x: number; y: number }, to: { x: number; y: number }) => {
  const startY = from.y + GraphGeometry.edgeOffsetPx;
  const endY = to.y - GraphGeometry.edgeOffsetPx;
  const middle = (startY + endY) / 2;
  return `M${from.x},${startY} C${from.x},${middle} ${to.x},${middle} ${to.x},${endY}`;
};

/** One group laid out with its first layer at `top`. */
export function layoutGroup(group: KnowledgeGroup, top: number): PlacedGroup {
  const layers = conceptLayers(group.concepts);
  const widest = Math.max(...layers.map((layer) => layer.length));
  const margin = GraphGeometry.sideMarginPx;
  const width = Math.max(GraphGeometry.nodeSlotPx * widest + 2 * margin, GraphGeometry.minGroupWidthPx);
  const nodes: PlacedNode[] = layers.flatMap((layer, depth) =>
    layer.map((concept, position) => ({
      concept,
      depth,
      x: margin + ((position + 0.5) * (width - 2 * margin)) / layer.length,
      y: top + GraphGeometry.firstLayerTopPx + GraphGeometry.layerStepPx * depth,
    })),
  );
  const placed = new Map(nodes.map((node) => [node.concept.name, node]));
  const names = byName(group.concepts);
  const edges: PlacedEdge[] = nodes.flatMap((node) =>
    parentsInGroup(node.concept, names).map((parent) => ({
      parent,
      child: node.concept.name,
      path: edgePath(placed.get(parent) as PlacedNode, node),
    })),
  );
  const height = GraphGeometry.layerStepPx * layers.length + GraphGeometry.groupBottomPx;
  return { title: group.title, titleY: top - GraphGeometry.titleToGroupPx, nodes, edges, width, height };
}

/** Groups stacked top to bottom, those without concepts left out. */
export function layoutGroups(groups: readonly KnowledgeGroup[]): KnowledgeDrawing {
  let offset = GraphGeometry.firstGroupTopPx;
  const placed: PlacedGroup[] = [];
  for (const group of groups) {
    if (group.concepts.length === 0) continue;
    const laid = layoutGroup(group, offset + GraphGeometry.titleToGroupPx);
    placed.push(laid);
    offset += laid.height + GraphGeometry.betweenGroupsPx;
  }
  return { groups: placed, width: Math.max(0, ...placed.map((group) => group.width)), height: offset };
}

export interface SelectedConcept {
  group: string;
  name: string;
}

/**
 * The concept to show: the current one while it is still drawn, else the weakest observed concept
 * (the weakest of all when none is observed), the first on ties; none when the map is empty.
 */
export function defaultSelection(groups: readonly KnowledgeGroup[], current: SelectedConcept | null): SelectedConcept | null {
  const all = groups.flatMap((group) => group.concepts.map((concept) => ({ group: group.title, concept })));
  if (current !== null && all.some((entry) => entry.group === current.group && entry.concept.name === current.name)) {
    return current;
  }
  const observed = all.filter((entry) => isObserved(entry.concept));
  const pool = observed.length > 0 ? observed : all;
  let best: (typeof all)[number] | undefined;
  for (const entry of pool) if (best === undefined || (entry.concept.p_know ?? 0) < (best.concept.p_know ?? 0)) best = entry;
  return best === undefined ? null : { group: best.group, name: best.concept.name };
}

/** The general scope: every concept under the title of its track. */
export function groupsByTrack(concepts: readonly StudyConcept[], titleOf: (trackId: string) => string): KnowledgeGroup[] {
  const groups = new Map<string, StudyConcept[]>();
  for (const concept of concepts) {
    const key = String(concept.track_id ?? '');
    groups.set(key, [...(groups.get(key) ?? []), concept]);
  }
  return [...groups].map(([trackId, list]) => ({ title: titleOf(trackId), concepts: list }));
}
