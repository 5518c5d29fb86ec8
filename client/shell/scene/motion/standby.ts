import type { Vec3 } from '../../hub/corridors';

/** Where the standby orbit looks. */
export const STANDBY_LOOK_AT: Vec3 = [0, -2, 0];

const START_ANGLE = 0.55;
const RADIANS_PER_SECOND = 0.045;

/** The camera's place on the slow orbit behind the login screen after `seconds` of standby with motion. */
export function standbyPosition(seconds: number): Vec3 {
  const a = START_ANGLE + RADIANS_PER_SECOND * seconds;
  return [46 * Math.sin(a), 14 + 4 * Math.sin(0.12 * seconds), 78 * Math.cos(a)];
}
