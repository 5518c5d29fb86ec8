import { easeToward } from '../motion/easing';
import type { FlightFrame } from '../motion/flight';

export interface LevelInputs {
  moving: boolean;
  /** A flight, an intro or the dive runs. */
  busy: boolean;
  vivid: boolean;
  home: boolean;
  masked: boolean;
  timeScale: number;
}

const SETTLED = 1e-3;

/** The scene's slow levels: motion, vividness, calm, the panel mask and the scene clock. */
export class SceneLevels {
  motion = 0;
  vivid = 0;
  calm = 0;
  maskOn = 0;
  timeScale = 1;
  sceneTime = 0;
  lastDt = 0;
  flight: FlightFrame | null = null;
  private wanted = { calm: 0, maskOn: 0, vivid: 0 };

  /** Every flight is drawn in full immersion: the larger of motion and vividness. */
  get vividUniform(): number {
    return Math.max(this.motion, this.vivid);
  }

  get fovWiden(): number {
    return this.flight?.fovWidenDeg ?? 0;
  }

  /** Whether a level is still on its way, so a still scene keeps drawing until it lands. */
  get settling(): boolean {
    return (
      Math.abs(this.calm - this.wanted.calm) > SETTLED ||
      Math.abs(this.maskOn - this.wanted.maskOn) > SETTLED ||
      Math.abs(this.vivid - this.wanted.vivid) > SETTLED
    );
  }

  update(slowDt: number, dt: number, inputs: LevelInputs): void {
    const { moving, busy } = inputs;
    this.lastDt = dt;
    this.motion = easeToward(this.motion, busy ? 1 : 0, slowDt, busy ? 7 : 1.3, moving);
    this.wanted.vivid = inputs.vivid ? 1 : 0;
    this.vivid = easeToward(this.vivid, this.wanted.vivid, slowDt, 2.4, moving);
    this.wanted.calm = busy ? 0 : inputs.home ? 0.45 : 1;
    this.calm = easeToward(this.calm, this.wanted.calm, slowDt, busy ? 5 : 1.4, moving);
    this.wanted.maskOn = inputs.masked && !busy ? (inputs.home ? 0.55 : 1) : 0;
    this.maskOn = easeToward(this.maskOn, this.wanted.maskOn, slowDt, 3, moving);
    this.timeScale = inputs.timeScale;
    if (moving) this.sceneTime += dt * this.timeScale;
  }
}
