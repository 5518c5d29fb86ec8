import { numberOr, textOf } from './figureData';
import type { Figure } from './figureData';

/** The corner of the marked angle, in drawing units. */
export const ANGLE_CORNER = { x: 46, y: 166 } as const;
export const ANGLE_ARC_RADIUS = 22;
export const RIGHT_ANGLE_MARK = 10;
const MAX_BASE = 230;
const MAX_HEIGHT = 140;

export interface RightTriangle {
  opposite: number;
  adjacent: number;
  hypotenuse: number;
  angleDegrees: number;
  angleName: string;
  /** The marked angle, the right angle and the top corner, in drawing units. */
  corners: { angle: [number, number]; right: [number, number]; top: [number, number] };
}

/** A leg as a positive length; zero, missing or not a number counts as the default. */
function legOf(value: unknown, fallback: number): number {
  return Math.abs(numberOr(value, fallback)) || fallback;
}

export function rightTriangleOf(figure: Figure): RightTriangle {
  const opposite = legOf(figure.oposto, 3);
  const adjacent = legOf(figure.adjacente, 4);
  const scale = Math.min(MAX_BASE / adjacent, MAX_HEIGHT / opposite);
  const rightX = ANGLE_CORNER.x + adjacent * scale;
  return {
    opposite,
    adjacent,
    hypotenuse: Math.hypot(opposite, adjacent),
    angleDegrees: (Math.atan2(opposite, adjacent) * 180) / Math.PI,
    angleName: textOf(figure.rotulo_angulo) || 'θ',
    corners: {
      angle: [ANGLE_CORNER.x, ANGLE_CORNER.y],
      right: [rightX, ANGLE_CORNER.y],
      top: [rightX, ANGLE_CORNER.y - opposite * scale],
    },
  };
}
