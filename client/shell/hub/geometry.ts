import type { Corridor, Vec3 } from './corridors';

/** Hub sizes in world units; the scene uses the same ones. */
export const HubGeometry = {
  cellSize: 10,
  cameraStandOff: 12,
  roomDepth: 5.5,
} as const;

/** A rotation as a unit quaternion [x, y, z, w]. */
export type Quaternion = readonly [number, number, number, number];

export interface Pose {
  position: Vec3;
  orientation: Quaternion;
}

export const IDENTITY: Quaternion = [0, 0, 0, 1];
export const ORIGIN: Vec3 = [0, 0, 0];

export const HOME_POSE: Pose = { position: [0, 0, HubGeometry.cameraStandOff], orientation: IDENTITY };

const scale = (v: Vec3, k: number): Vec3 => [v[0] * k, v[1] * k, v[2] * k];
const add = (a: Vec3, b: Vec3): Vec3 => [a[0] + b[0], a[1] + b[1], a[2] + b[2]];
const cross = (a: Vec3, b: Vec3): Vec3 => [
  a[1] * b[2] - a[2] * b[1],
  a[2] * b[0] - a[0] * b[2],
  a[0] * b[1] - a[1] * b[0],
];
const normalise = (v: Vec3): Vec3 => scale(v, 1 / Math.hypot(...v));

/** Where shelf `index` (from 0) of a corridor stands. */
export function shelfPosition(corridor: Corridor, index: number): Vec3 {
  return scale(corridor.direction, HubGeometry.cellSize * (index + 1));
}

/** Where the room behind shelf `index` stands. */
export function roomPosition(corridor: Corridor, index: number): Vec3 {
  return add(shelfPosition(corridor, index), scale(corridor.direction, HubGeometry.roomDepth));
}

/** The rotation that turns a camera's view (down −z, up +y) to look along the corridor. */
export function corridorOrientation(corridor: Corridor): Quaternion {
  const z = normalise(scale(corridor.direction, -1));
  const x = normalise(cross(corridor.up, z));
  const y = cross(z, x);
  const [m00, m01, m02, m10, m11, m12, m20, m21, m22] = [x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2]];
  const trace = m00 + m11 + m22;
  if (trace > 0) {
    const s = 0.5 / Math.sqrt(trace + 1);
    return [(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s];
  }
  if (m00 > m11 && m00 > m22) {
    const s = 2 * Math.sqrt(1 + m00 - m11 - m22);
    return [0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s];
  }
  if (m11 > m22) {
    const s = 2 * Math.sqrt(1 + m11 - m00 - m22);
    return [(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s];
  }
  const s = 2 * Math.sqrt(1 + m22 - m00 - m11);
  return [(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s];
}

/** The camera's pose for a point of a corridor: backed off along the corridor, looking down it. */
export function poseAt(point: Vec3, corridor: Corridor): Pose {
  return {
    position: add(point, scale(corridor.direction, -HubGeometry.cameraStandOff)),
    orientation: corridorOrientation(corridor),
  };
}
