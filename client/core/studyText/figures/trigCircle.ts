import { coordinate, numberOr } from './figureData';

export const CIRCLE = { cx: 160, cy: 100, radius: 66, arcRadius: 20 } as const;
export const DEFAULT_ANGLE = 30;

/** An angle brought into [0, 360). */
export function normaliseDegrees(degrees: number): number {
  const turned = degrees % 360;
  return turned < 0 ? turned + 360 : turned;
}

export function angleOf(value: unknown): number {
  return numberOr(value, DEFAULT_ANGLE);
}

/** The point on the circle at `degrees`, counter-clockwise from the positive x axis. */
export function pointAt(degrees: number, radius: number = CIRCLE.radius): [number, number] {
  const radians = (degrees * Math.PI) / 180;
  return [CIRCLE.cx + radius * Math.cos(radians), CIRCLE.cy - radius * Math.sin(radians)];
}

/** The arc that marks the angle, taking the large way round above 180°; empty for a whole turn. */
export function angleArcPath(degrees: number): string {
  const angle = normaliseDegrees(degrees);
  if (angle === 0) return '';
  const [endX, endY] = pointAt(angle, CIRCLE.arcRadius);
  const largeArc = angle > 180 ? 1 : 0;
  return `M${coordinate(CIRCLE.cx + CIRCLE.arcRadius)} ${coordinate(CIRCLE.cy)} A${CIRCLE.arcRadius} ${CIRCLE.arcRadius} 0 ${largeArc} 0 ${coordinate(endX)} ${coordinate(endY)}`;
}

/** The angle from the centre towards a point in drawing units, in [0, 360) with one decimal. */
export function angleTowards(x: number, y: number): number {
  const degrees = (Math.atan2(CIRCLE.cy - y, x - CIRCLE.cx) * 180) / Math.PI;
  const rounded = Math.round(normaliseDegrees(degrees) * 10) / 10;
  return rounded >= 360 ? 0 : rounded;
}

/** Keys that turn the point, and by how many degrees. */
export const ANGLE_STEPS: Record<string, number> = {
  ArrowRight: 1,
  ArrowUp: 1,
  ArrowLeft: -1,
  ArrowDown: -1,
  PageUp: 15,
  PageDown: -15,
};

/** The angle after a key press, or null for a key that does not move the point. */
export function angleAfterKey(degrees: number, key: string): number | null {
  if (key === 'Home') return 0;
  const step = ANGLE_STEPS[key];
  if (step === undefined) return null;
  return Math.round(normaliseDegrees(degrees + step) * 10) / 10;
}
