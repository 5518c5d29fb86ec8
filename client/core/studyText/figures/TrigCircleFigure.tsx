import { useRef, useState } from 'react';
import type { KeyboardEvent, PointerEvent } from 'react';
import { CANVAS, coordinate } from './figureData';
import type { Figure } from './figureData';
import { FIGURE_TEXTS } from './figureTexts';
import { angleAfterKey, angleArcPath, angleOf, angleTowards, CIRCLE, pointAt } from './trigCircle';

const POINT_RADIUS = 3.5;
const DRAGGABLE_POINT_RADIUS = 5;
const TOUCH_RADIUS = 16;

/** The pointer's position in drawing units; the canvas keeps the drawing's proportions. */
function drawingPoint(svg: SVGSVGElement, event: PointerEvent): [number, number] {
  const box = svg.getBoundingClientRect();
  return [((event.clientX - box.left) / box.width) * CANVAS.width, ((event.clientY - box.top) / box.height) * CANVAS.height];
}

/**
 * The unit circle with an angle, its sine and cosine. When interactive the reader sets the angle
 * by dragging anywhere on the figure or with the arrow keys on the point.
 */
export function TrigCircleFigure({ figure, interactive, name }: { figure: Figure; interactive: boolean; name: string }) {
  const [chosen, setChosen] = useState<{ figure: Figure; degrees: number } | null>(null);
  const degrees = chosen?.figure === figure ? chosen.degrees : angleOf(figure.angulo_graus);
  const dragging = useRef(false);
  const choose = (value: number) => setChosen({ figure, degrees: value });

  const [px, py] = pointAt(degrees);
  const radians = (degrees * Math.PI) / 180;
  const { cx, cy, radius } = CIRCLE;

  const onPointerDown = (event: PointerEvent<SVGSVGElement>) => {
    dragging.current = true;
    event.currentTarget.setPointerCapture(event.pointerId);
    choose(angleTowards(...drawingPoint(event.currentTarget, event)));
  };
  const onPointerMove = (event: PointerEvent<SVGSVGElement>) => {
    if (dragging.current) choose(angleTowards(...drawingPoint(event.currentTarget, event)));
  };
  const onPointerEnd = () => {
    dragging.current = false;
  };
  const onKeyDown = (event: KeyboardEvent<SVGElement>) => {
    const next = angleAfterKey(degrees, event.key);
    if (next === null) return;
    event.preventDefault();
    choose(next);
  };
  const dragHandlers = interactive ? { onPointerDown, onPointerMove, onPointerUp: onPointerEnd, onPointerCancel: onPointerEnd } : {};

  return (
    <svg
      className={`study-figure-canvas${interactive ? ' study-circle-interactive' : ''}`}
      viewBox={`0 0 ${CANVAS.width} ${CANVAS.height}`}
      role={interactive ? 'group' : 'img'}
      aria-label={name}
      {...dragHandlers}
    >
      <line className="study-figure-axis" x1={cx - radius - 14} x2={cx + radius + 14} y1={cy} y2={cy} />
      <line className="study-figure-axis" x1={cx} x2={cx} y1={cy - radius - 14} y2={cy + radius + 14} />
      <circle className="study-circle" cx={cx} cy={cy} r={radius} />
      <path className="study-figure-mark" d={angleArcPath(degrees)} />
      <line className="study-circle-projection" x1={coordinate(px)} y1={coordinate(py)} x2={coordinate(px)} y2={cy} />
      <line className="study-circle-projection" x1={coordinate(px)} y1={coordinate(py)} x2={cx} y2={coordinate(py)} />
      <line className="study-circle-radius" x1={cx} y1={cy} x2={coordinate(px)} y2={coordinate(py)} />
      {interactive && (
        <circle
          className="study-circle-handle"
          cx={coordinate(px)}
          cy={coordinate(py)}
          r={TOUCH_RADIUS}
          tabIndex={0}
          role="slider"
          aria-label={FIGURE_TEXTS.angleSliderName}
          aria-valuemin={0}
          aria-valuemax={360}
          aria-valuenow={degrees}
          aria-valuetext={`${Math.round(degrees)}°`}
          onKeyDown={onKeyDown}
        />
      )}
      <circle className="study-circle-point" cx={coordinate(px)} cy={coordinate(py)} r={interactive ? DRAGGABLE_POINT_RADIUS : POINT_RADIUS} />
      <text className="study-figure-label study-figure-label-strong" x={cx + 24} y={cy - 6}>
        {Math.round(degrees)}°
      </text>
      <text className="study-figure-label" x={8} y={18}>
        {FIGURE_TEXTS.sine} = {Math.sin(radians).toFixed(3)}
      </text>
      <text className="study-figure-label" x={8} y={32}>
        {FIGURE_TEXTS.cosine} = {Math.cos(radians).toFixed(3)}
      </text>
      {interactive && (
        <text className="study-figure-label study-figure-hint" x={CANVAS.width - 8} y={CANVAS.height - 8} textAnchor="end">
          {FIGURE_TEXTS.dragHint}
        </text>
      )}
    </svg>
  );
}
