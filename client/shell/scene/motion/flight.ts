import type { Vec3 } from '../../hub/corridors';
import type { Pose } from '../../hub/geometry';
import { clamp, easeInOutCubic, smoothstep } from './easing';
import { angleBetween, distance3, lerp3 } from './vec';

export const FlightTiming = {
  baseMs: 620,
  msPerUnit: 16,
  msPerRadian: 240,
  shortestMs: 700,
  longestMs: 1650,
  /** A turn larger than this swings through the hub. */
  turnRadians: 0.05,
  /** How far the swing's inner control points lean towards the hub. */
  swingPull: 0.85,
  /** Past this share of the flight the panel starts forming. */
  formAt: 0.8,
} as const;

export interface FlightPlan {
  turning: boolean;
  durationMs: number;
  /** How far the strands glide along themselves at the height of the flight. */
  slide: number;
}

export function planFlight(from: Pose, to: Pose): FlightPlan {
  const distance = distance3(from.position, to.position);
  const angle = angleBetween(from.orientation, to.orientation);
  const turning = angle > FlightTiming.turnRadians;
  const durationMs = clamp(
    FlightTiming.baseMs + FlightTiming.msPerUnit * distance + FlightTiming.msPerRadian * angle,
    FlightTiming.shortestMs,
    FlightTiming.longestMs,
  );
  return { turning, durationMs, slide: turning ? 0.4 : clamp(distance / 55, 0.05, 0.22) };
}

/**
 * Where the camera is at eased progress `e`: a turn follows a cubic Bézier whose inner control
 * points are the ends pulled most of the way to the hub, so the camera swings through it.
 */
export function flightPosition(from: Vec3, to: Vec3, turning: boolean, e: number): Vec3 {
  if (!turning) return lerp3(from, to, e);
  const c1 = lerp3(from, [0, 0, 0], FlightTiming.swingPull);
  const c2 = lerp3(to, [0, 0, 0], FlightTiming.swingPull);
  const u = 1 - e;
  const [w0, w1, w2, w3] = [u * u * u, 3 * u * u * e, 3 * u * e * e, e * e * e];
  const at = (i: 0 | 1 | 2) => w0 * from[i] + w1 * c1[i] + w2 * c2[i] + w3 * to[i];
  return [at(0), at(1), at(2)];
}

export interface FlightFrame {
  /** Eased progress of the position. */
  position: number;
  /** Eased progress of the orientation, which turns in the middle of the flight. */
  orientation: number;
  travel: number;
  slide: number;
  fovWidenDeg: number;
}

/** The flight's levels at raw progress `v` (0..1). */
export function flightFrame(plan: FlightPlan, v: number): FlightFrame {
  const travel = Math.sin(Math.PI * v);
  return {
    position: easeInOutCubic(v),
    orientation: easeInOutCubic(smoothstep(0.1, 0.9, v)),
    travel,
    slide: plan.slide * travel * travel,
    fovWidenDeg: (plan.turning ? 9 : 5) * travel * travel,
  };
}
