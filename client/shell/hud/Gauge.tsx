import type { HudShelf } from './hudTypes';

export interface GaugeProps {
  corridorLabel: string;
  shelves: readonly HudShelf[];
  /** The current shelf's index. */
  index: number;
  onGo(shelfKey: string): void;
}

/** The shelves of the current corridor along the right edge; shown only where there are two or more. */
export function Gauge({ corridorLabel, shelves, index, onGo }: GaugeProps) {
  if (shelves.length < 2) return null;
  return (
    <nav className="qv-hud gauge" aria-label={`Estantes de ${corridorLabel}`}>
      <p className="gauge-head kicker">{corridorLabel.toUpperCase()}</p>
      {shelves.map((shelf, i) => (
        <button
          key={shelf.key}
          type="button"
          className={i === index ? 'gauge-item is-on' : 'gauge-item'}
          aria-current={i === index ? 'page' : undefined}
          onClick={() => onGo(shelf.key)}
        >
          <span className="gauge-title">{shelf.title}</span>
          {shelf.badge !== undefined && shelf.badge > 0 && (
            <span className="n-chip n-chip-accent" aria-label={`${shelf.badge} esperando`}>
              {shelf.badge}
            </span>
          )}
        </button>
      ))}
    </nav>
  );
}
