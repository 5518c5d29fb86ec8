import { HOME_LABEL } from './hudTypes';
import type { HudCorridor, HudShelfMap } from './hudTypes';

/** The compass's buttons in order, with the grid area each stands in. */
const COMPASS_LAYOUT = [
  ['objetivos', 'n'],
  ['estudo', 'w'],
  [null, 'c'],
  ['trabalho', 'e'],
  ['acervo', 's'],
  ['assistente', 'f'],
  ['voce', 'b'],
] as const;

const CORE_KEY_CAP = '◆';
const CORE_WHERE = 'Hoje';
const CLOSED_SUFFIX = ' · fechado nesta conta';

export interface CompassEntry {
  /** Null for the Núcleo. */
  corridor: string | null;
  area: string;
  keyCap: string;
  label: string;
  title: string;
  current: boolean;
  disabled: boolean;
}

/** One entry per corridor and the Núcleo; `here` is the current corridor, null at home. */
export function compassEntries(corridors: readonly HudCorridor[], shelves: HudShelfMap, here: string | null): CompassEntry[] {
  return COMPASS_LAYOUT.flatMap(([id, area]): CompassEntry[] => {
    if (id === null) {
      return [{ corridor: null, area, keyCap: CORE_KEY_CAP, label: HOME_LABEL, title: `${HOME_LABEL} · ${CORE_WHERE}`, current: here === null, disabled: false }];
    }
    const corridor = corridors.find((c) => c.id === id);
    if (!corridor) return [];
    const closed = (shelves[id]?.length ?? 0) === 0;
    return [
      {
        corridor: id,
        area,
        keyCap: corridor.keyCap,
        label: corridor.label,
        title: `${corridor.label} · ${corridor.where}${closed ? CLOSED_SUFFIX : ''}`,
        current: here === id,
        disabled: closed,
      },
    ];
  });
}
