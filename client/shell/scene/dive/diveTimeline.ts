import { clamp, easeOutCubic, easeOutQuart, smoothstep } from '../motion/easing';

/** When each phase of the dive ends, in seconds of its clock. */
export const DivePhases = {
  readEnd: 1.15,
  plungeEnd: 1.9,
  tunnelEnd: 2.2,
  end: 3.8,
  /** The longest step the clock takes in one frame. */
  maxStep: 0.5,
} as const;

/** The code post-effect's parameters that change with the dive's clock. */
export interface DivePost {
  rain: number;
  front: number;
  zoom: number;
  tunnel: number;
  opening: number;
  /** −1 while nothing is decoded yet. */
  decode: number;
  scramble: number;
  /** The vanishing point is the hub's projection before landing, the screen centre after. */
  vanishAtHub: boolean;
}

export interface DiveFrame {
  landed: boolean;
  /** Read and plunge progress (0..1), and the compile progress after landing. */
  read: number;
  plunge: number;
  compile: number;
  timeScale: number;
  /** Before landing: how much the standby orbit is slowed (1 keeps it running, 0 stops it). */
  orbitSpeed: number;
  /** Before landing: the share of the way from the orbit pose to the hub. */
  pull: number;
  /** After landing: how far behind the target pose the camera stands. */
  behind: number;
  fovAddDeg: number;
  travel: number;
  flowRate: number;
  depthRate: number;
  formPanel: boolean;
  post: DivePost;
}

const LANDING_DISTANCE = 40;

/** The dive at `clock` seconds. */
export function diveFrame(clock: number): DiveFrame {
  if (clock < DivePhases.plungeEnd) {
    const a = clamp(clock / DivePhases.readEnd, 0, 1);
    const b = clamp((clock - DivePhases.readEnd) / (DivePhases.plungeEnd - DivePhases.readEnd), 0, 1);
    return {
      landed: false,
      read: a,
      plunge: b,
      compile: 0,
      timeScale: 1 + 1.5 * b,
      orbitSpeed: b > 0 ? 0 : 1 - 0.55 * a,
      pull: 0.1 * a * a + 0.78 * b * b,
      behind: 0,
      fovAddDeg: 20 * b * b,
      travel: 0.3 * a + 0.7 * b,
      flowRate: 1 + 5 * b * b,
      depthRate: 10 + 80 * b * b,
      formPanel: false,
      post: {
        rain: smoothstep(0, 0.3, a) * (1 - smoothstep(0.55, 1, b)),
        front: b,
        zoom: Math.exp(b ** 2.2 * Math.log(7)),
        tunnel: smoothstep(0.15, 0.8, b),
        opening: 0.25 - 0.55 * b,
        decode: -1,
        scramble: 0.16 + 0.5 * b,
        vanishAtHub: true,
      },
    };
  }
  const L = clamp((clock - DivePhases.tunnelEnd) / (DivePhases.end - DivePhases.tunnelEnd), 0, 1);
  const past = clock >= DivePhases.tunnelEnd;
  const rest = 1 - L;
  return {
    landed: true,
    read: 1,
    plunge: 1,
    compile: L,
    timeScale: 1 + 1.4 * rest * rest,
    orbitSpeed: 0,
    pull: 0,
    behind: LANDING_DISTANCE * (1 - easeOutQuart(L)),
    fovAddDeg: 12 * rest ** 3,
    travel: 0.8 * rest,
    flowRate: 1 + 2 * rest,
    depthRate: 90 * rest * rest + 6,
    formPanel: L > 0.72,
    post: {
      rain: past ? 0.75 * smoothstep(0, 0.12, L) * (1 - smoothstep(0.35, 0.9, L)) : 0,
      front: 1,
      zoom: 1,
      tunnel: past ? 1 - smoothstep(0.3, 0.6, L) : 1,
      opening: past ? -0.2 + 2 * easeOutCubic(clamp(L / 0.5, 0, 1)) : -0.3,
      decode: past ? clamp((L - 0.12) / 0.7, 0, 1) : 0,
      scramble: 0.5 * rest,
      vanishAtHub: false,
    },
  };
}
