import { compassEntries } from './compassEntries';
import type { HudCorridor, HudShelfMap } from './hudTypes';

export interface CompassProps {
  corridors: readonly HudCorridor[];
  shelves: HudShelfMap;
  /** The current corridor, null at home. */
  here: string | null;
  /** Goes to a corridor, or home for null. */
  onGo(corridor: string | null): void;
}

/** Small glyphs that stand for the corridors where there is no room for key caps. */
const ICONS: Record<string, string> = {
  c: '◆',
  n: '◎',
  w: '▤',
  e: '▦',
  s: '▥',
  f: '✦',
  b: '◉',
};

/** The seven ways out of here: the six corridors and the Núcleo. */
export function Compass({ corridors, shelves, here, onGo }: CompassProps) {
  return (
    <nav className="qv-hud compass" aria-label="Corredores do tesseract">
      {compassEntries(corridors, shelves, here).map((entry) => (
        <button
          key={entry.area}
          type="button"
          className={`compass-item area-${entry.area}${entry.current ? ' is-on' : ''}`}
          title={entry.title}
          aria-current={entry.current ? 'location' : undefined}
          disabled={entry.disabled}
          onClick={() => onGo(entry.corridor)}
        >
          <span className="compass-key" aria-hidden="true">
            {entry.keyCap}
          </span>
          <span className="compass-icon" aria-hidden="true">
            {ICONS[entry.area]}
          </span>
          <span className="compass-label">{entry.label}</span>
        </button>
      ))}
    </nav>
  );
}
