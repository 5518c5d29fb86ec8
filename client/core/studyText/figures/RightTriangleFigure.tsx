import { useMemo } from 'react';
import { CANVAS, coordinate } from './figureData';
import type { Figure } from './figureData';
import { FIGURE_TEXTS } from './figureTexts';
import { ANGLE_ARC_RADIUS, RIGHT_ANGLE_MARK, rightTriangleOf } from './rightTriangle';

/** Room the side label needs to the right of the triangle before it moves inside. */
const SIDE_LABEL_ROOM = 80;

/** A right triangle with its marked angle, right-angle mark and the lengths of its sides. */
export function RightTriangleFigure({ figure, name }: { figure: Figure; name: string }) {
  const triangle = useMemo(() => rightTriangleOf(figure), [figure]);
  const { angle, right, top } = triangle.corners;
  const radians = (triangle.angleDegrees * Math.PI) / 180;
  const arcEnd = [angle[0] + ANGLE_ARC_RADIUS * Math.cos(radians), angle[1] - ANGLE_ARC_RADIUS * Math.sin(radians)];
  const sideOutside = right[0] + SIDE_LABEL_ROOM <= CANVAS.width;
  const points = [angle, right, top].map(([x, y]) => `${coordinate(x)},${coordinate(y)}`).join(' ');
  return (
    <svg className="study-figure-canvas" viewBox={`0 0 ${CANVAS.width} ${CANVAS.height}`} role="img" aria-label={name}>
      <polygon className="study-triangle" points={points} />
      <path
        className="study-figure-mark"
        d={`M${coordinate(angle[0] + ANGLE_ARC_RADIUS)} ${coordinate(angle[1])} A${ANGLE_ARC_RADIUS} ${ANGLE_ARC_RADIUS} 0 0 0 ${coordinate(arcEnd[0]!)} ${coordinate(arcEnd[1]!)}`}
      />
      <path
        className="study-figure-mark"
        d={`M${coordinate(right[0] - RIGHT_ANGLE_MARK)} ${coordinate(right[1])} V${coordinate(right[1] - RIGHT_ANGLE_MARK)} H${coordinate(right[0])}`}
      />
      <text className="study-figure-label study-figure-label-strong" x={angle[0] + ANGLE_ARC_RADIUS + 6} y={angle[1] - 6}>
        {triangle.angleName} = {triangle.angleDegrees.toFixed(1)}°
      </text>
      <text className="study-figure-label" x={(angle[0] + right[0]) / 2} y={angle[1] + 16} textAnchor="middle">
        {FIGURE_TEXTS.adjacent} = {triangle.adjacent}
      </text>
      <text
        className="study-figure-label"
        x={sideOutside ? right[0] + 6 : right[0] - RIGHT_ANGLE_MARK - 4}
        y={(right[1] + top[1]) / 2}
        textAnchor={sideOutside ? 'start' : 'end'}
      >
        {FIGURE_TEXTS.opposite} = {triangle.opposite}
      </text>
      <text className="study-figure-label" x={(angle[0] + top[0]) / 2 - 6} y={(angle[1] + top[1]) / 2 - 6} textAnchor="end">
        {FIGURE_TEXTS.hypotenuse} = {triangle.hypotenuse.toFixed(2)}
      </text>
    </svg>
  );
}
