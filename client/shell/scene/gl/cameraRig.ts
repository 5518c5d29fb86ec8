import { Euler, Matrix4, PerspectiveCamera, Quaternion, Vector3 } from 'three';
import { HOME_POSE, HubGeometry } from '../../hub/geometry';
import type { Pose } from '../../hub/geometry';
import { clamp } from '../motion/easing';
import { flightFrame, flightPosition, FlightTiming, planFlight } from '../motion/flight';
import type { FlightFrame, FlightPlan } from '../motion/flight';
import { STANDBY_LOOK_AT, standbyPosition } from '../motion/standby';
import type { LookControl } from './lookControl';

const FOV_DEG = 58;
const NEAR = 0.1;
const FAR = 600;
const DRIFT_AMPLITUDE = [0.16, 0.12, 0.14] as const;
const LOOK_OFFSET = [1.3, 0.85] as const;

interface Pose3 {
  position: Vector3;
  quaternion: Quaternion;
}

interface Flight {
  from: Pose3;
  to: Pose3;
  plan: FlightPlan;
  startMs: number;
  formed: boolean;
}

/** What one frame of a flight brings. */
export interface FlightStep {
  frame: FlightFrame;
  /** The flight passed the point where the destination's panel starts forming. */
  form: boolean;
  /** The flight ended in this frame. */
  arrived: boolean;
}

const toPose3 = (pose: Pose): Pose3 => ({
  position: new Vector3(...pose.position),
  quaternion: new Quaternion(...pose.orientation),
});

/**
 * The camera and the rig it rides on: flights between poses, the standby orbit, and the real
 * camera placed from the rig with the pointer's look, a slow drift and the drag rotation.
 */
export class CameraRig {
  readonly camera = new PerspectiveCamera(FOV_DEG, 1, NEAR, FAR);
  /** Where the rig stands: the camera before the look, the drift and the drag are added. */
  readonly position = new Vector3(...HOME_POSE.position);
  readonly quaternion = new Quaternion(...HOME_POSE.orientation);
  private flight: Flight | null = null;
  private standbySeconds = 0;
  private readonly prevViewProjection = new Matrix4();
  /** The next frame draws no motion streaks: the camera jumped rather than moved. */
  private streakReset = true;

  get flying(): boolean {
    return this.flight !== null;
  }

  flyTo(pose: Pose, now: number): void {
    const { position, quaternion } = this;
    this.flight = {
      from: { position: position.clone(), quaternion: quaternion.clone() },
      to: toPose3(pose),
      plan: planFlight({ position: position.toArray(), orientation: quaternion.toArray() as [number, number, number, number] }, pose),
      startMs: now,
      formed: false,
    };
  }

  cancelFlight(): void {
    this.flight = null;
  }

  /** Puts the rig at once where a flight under way was heading; answers whether one was. */
  landFlight(): boolean {
    if (!this.flight) return false;
    this.position.copy(this.flight.to.position);
    this.quaternion.copy(this.flight.to.quaternion);
    this.flight = null;
    return true;
  }

  advanceFlight(now: number): FlightStep | null {
    const flight = this.flight;
    if (!flight) return null;
    const v = clamp((now - flight.startMs) / flight.plan.durationMs, 0, 1);
    const frame = flightFrame(flight.plan, v);
    this.position.set(
      ...flightPosition(flight.from.position.toArray(), flight.to.position.toArray(), flight.plan.turning, frame.position),
    );
    this.quaternion.slerpQuaternions(flight.from.quaternion, flight.to.quaternion, frame.orientation);
    const form = v > FlightTiming.formAt && !flight.formed;
    if (form) flight.formed = true;
    const arrived = v >= 1;
    if (arrived) this.flight = null;
    return { frame, form, arrived };
  }

  jumpTo(pose: Pose): void {
    this.position.set(...pose.position);
    this.quaternion.set(...pose.orientation);
    this.streakReset = true;
  }

  /** On the hub's axis, `distance` beyond the stand-off, looking at the hub. */
  placeOpening(distance: number): void {
    this.position.set(0, 0, HubGeometry.cameraStandOff + distance);
    this.quaternion.identity();
  }

  /** Moves `seconds` further along the standby orbit, looking at the hub. */
  orbitStandby(seconds: number): void {
    this.standbySeconds += seconds;
    this.position.set(...standbyPosition(this.standbySeconds));
    const m = new Matrix4().lookAt(this.position, new Vector3(...STANDBY_LOOK_AT), new Vector3(0, 1, 0));
    this.quaternion.setFromRotationMatrix(m);
  }

  /** Draws the rig this share of the way toward the hub. */
  pullToHub(share: number): void {
    this.position.lerp(new Vector3(...STANDBY_LOOK_AT), share);
  }

  /** Stands `behind` units back from `pose`, facing as it does. */
  standBehind(pose: Pose, behind: number): void {
    const target = toPose3(pose);
    const back = new Vector3(0, 0, behind).applyQuaternion(target.quaternion);
    this.position.copy(target.position).add(back);
    this.quaternion.copy(target.quaternion);
  }

  restartStreak(): void {
    this.streakReset = true;
  }

  setAspect(aspect: number): void {
    this.camera.aspect = aspect;
    this.camera.updateProjectionMatrix();
  }

  focalLength(viewportHeight: number): number {
    return (this.camera.projectionMatrix.elements[5] * viewportHeight) / 2;
  }

  /** Places the real camera from the rig, looking toward `focus`, with the field of view widened by `fovWidenDeg`. */
  place(now: number, look: LookControl, moving: boolean, focus: Vector3, fovWidenDeg: number): void {
    const { camera, position, quaternion } = this;
    const keep = 1 - 0.7 * look.calmOver;
    const t = now / 1000;
    const drift = moving
      ? [
          DRIFT_AMPLITUDE[0] * Math.sin(0.21 * t) * keep,
          DRIFT_AMPLITUDE[1] * Math.sin(0.17 * t + 1) * keep,
          DRIFT_AMPLITUDE[2] * Math.sin(0.13 * t + 2),
        ]
      : [0, 0, 0];
    const offset = new Vector3(LOOK_OFFSET[0] * look.x + (drift[0] ?? 0), LOOK_OFFSET[1] * look.y + (drift[1] ?? 0), drift[2] ?? 0);
    offset.applyQuaternion(quaternion);
    camera.position.copy(position).add(offset);

    const forward = new Vector3(0, 0, -1).applyQuaternion(quaternion);
    const up = new Vector3(0, 1, 0).applyQuaternion(quaternion);
    const reach = clamp(focus.clone().sub(position).dot(forward), 4, 220);
    const lookAt = position.clone().addScaledVector(forward, reach);
    camera.quaternion.setFromRotationMatrix(new Matrix4().lookAt(camera.position, lookAt, up));
    camera.quaternion.multiply(new Quaternion().setFromEuler(new Euler(look.pitch, look.yaw, 0, 'YXZ')));
    camera.fov = FOV_DEG + fovWidenDeg;
    camera.updateProjectionMatrix();
    camera.updateMatrixWorld();
  }

  /** The view-projection the streaks start from: last frame's, or this one's after a jump. */
  previousViewProjection(): Matrix4 {
    if (this.streakReset) this.rememberViewProjection();
    return this.prevViewProjection;
  }

  /** Keeps this frame's view-projection for the next frame's streaks. */
  endFrame(): void {
    this.rememberViewProjection();
    this.streakReset = false;
  }

  private rememberViewProjection(): void {
    this.prevViewProjection.multiplyMatrices(this.camera.projectionMatrix, this.camera.matrixWorldInverse);
  }
}
