import { useMemo } from 'react';
import { BAR_BASE, barsOf } from './bars';
import { CANVAS, coordinate } from './figureData';
import type { Figure } from './figureData';

/** Up to eight bars standing on one line, each with its label under it and its value above. */
export function BarsFigure({ figure, name }: { figure: Figure; name: string }) {
  const bars = useMemo(() => barsOf(figure), [figure]);
  return (
    <svg className="study-figure-canvas" viewBox={`0 0 ${CANVAS.width} ${CANVAS.height}`} role="img" aria-label={name}>
      <line className="study-figure-axis" x1={22} x2={CANVAS.width - 10} y1={BAR_BASE} y2={BAR_BASE} />
      {bars.map((bar, index) => {
        const centre = coordinate(bar.x + bar.width / 2);
        return (
          <g key={index}>
            <rect className="study-bar" x={coordinate(bar.x)} y={coordinate(BAR_BASE - bar.height)} width={coordinate(bar.width)} height={coordinate(bar.height)} fill={bar.colour} />
            <text className="study-figure-label" x={centre} y={coordinate(BAR_BASE - bar.height - 4)} textAnchor="middle">
              {bar.value}
            </text>
            <text className="study-figure-label" x={centre} y={BAR_BASE + 14} textAnchor="middle">
              {bar.label}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
