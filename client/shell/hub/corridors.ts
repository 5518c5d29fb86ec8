/** A point or direction in the hub's world units. */
export type Vec3 = readonly [number, number, number];

export type CorridorId = 'assistente' | 'estudo' | 'trabalho' | 'objetivos' | 'acervo' | 'voce';

export interface Corridor {
  id: CorridorId;
  direction: Vec3;
  up: Vec3;
  label: string;
  /** Where the corridor runs, seen from the Núcleo. */
  where: string;
  keyCap: string;
}

/** The six corridors; a corridor's position here is its index in the scene. */
export const CORRIDORS: readonly Corridor[] = [
  { id: 'assistente', direction: [0, 0, -1], up: [0, 1, 0], label: 'Assistente', where: 'à frente', keyCap: 'A' },
  { id: 'estudo', direction: [-1, 0, 0], up: [0, 1, 0], label: 'Estudo', where: 'à esquerda', keyCap: '←' },
  { id: 'trabalho', direction: [1, 0, 0], up: [0, 1, 0], label: 'Trabalho', where: 'à direita', keyCap: '→' },
  { id: 'objetivos', direction: [0, 1, 0], up: [0, 0, 1], label: 'Objetivos', where: 'acima', keyCap: '↑' },
  { id: 'acervo', direction: [0, -1, 0], up: [0, 0, -1], label: 'Acervo', where: 'abaixo', keyCap: '↓' },
  { id: 'voce', direction: [0, 0, 1], up: [0, 1, 0], label: 'Você', where: 'atrás de você', keyCap: 'V' },
];

export const CORRIDOR_IDS: readonly CorridorId[] = CORRIDORS.map((corridor) => corridor.id);

export function corridorOf(id: CorridorId): Corridor {
  const corridor = CORRIDORS.find((entry) => entry.id === id);
  if (!corridor) throw new Error(`unknown corridor ${id}`);
  return corridor;
}

/** How many light strands each corridor gets in the scene, relative to one. */
export const CORRIDOR_DENSITY: Readonly<Record<CorridorId, number>> = {
  assistente: 1,
  estudo: 1.2,
  trabalho: 1.1,
  objetivos: 0.8,
  acervo: 1.3,
  voce: 0.7,
};

/** Where the corridors' labels hang at the Núcleo; the corridors ahead and behind have none. */
export const CORRIDOR_MOUTHS: Partial<Record<CorridorId, Vec3>> = {
  estudo: [-7.4, 0, 0],
  trabalho: [7.4, 0, 0],
  objetivos: [0, 4.9, 0],
  acervo: [0, -4.9, 0],
};
