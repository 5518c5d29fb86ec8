import { Vector3 } from 'three';
import type { PerspectiveCamera, Scene, Texture, WebGLRenderer } from 'three';
import type { ScenePalette } from '../../theme/scenePalette';
import { CodePostEffect } from '../dive/CodePostEffect';
import type { CodeFrame } from '../dive/CodePostEffect';
import { DivePhases, diveFrame } from '../dive/diveTimeline';
import type { DiveFrame } from '../dive/diveTimeline';
import { clamp } from '../motion/easing';
import { STANDBY_LOOK_AT } from '../motion/standby';
import type { ScreenRect } from '../TesseractScene';
import type { FxDive } from './SceneFxContract';

interface Dive {
  clock: number;
  startMs: number;
  /** The stage confirmed the login; until then the clock waits at the end of reading. */
  allowed: boolean;
  flow: number;
  depth: number;
  panel: ScreenRect | null;
  landed: boolean;
  formed: boolean;
  frame: DiveFrame;
}

/** What one frame of the dive brings. */
export interface DiveStep {
  frame: DiveFrame;
  /** Seconds of the dive's clock this frame moved on. */
  seconds: number;
  /** The camera reached the destination in this frame. */
  landedNow: boolean;
  /** The dive passed the point where the panel starts forming. */
  form: boolean;
}

/** The viewport the post effect draws into. */
export interface DiveViewport {
  pixelRatio: number;
  height: number;
}

/**
 * The dive after a login: its clock and phases, and the code post effect that draws the field
 * through it. The effect is made once, kept between dives and disposed with the run.
 */
export class DiveRun {
  private dive: Dive | null = null;
  private post: CodePostEffect | null = null;
  private palette: ScenePalette | null = null;

  constructor(
    private readonly renderer: WebGLRenderer,
    private readonly atlas: Texture,
    private readonly compact: boolean,
  ) {}

  get active(): boolean {
    return this.dive !== null;
  }

  get allowed(): boolean {
    return this.dive?.allowed ?? false;
  }

  get landed(): boolean {
    return this.dive?.landed ?? false;
  }

  get frame(): DiveFrame | null {
    return this.dive?.frame ?? null;
  }

  /** 0..1 (short of 1 until it ends): how far the dive has come. */
  get progress(): number {
    return this.dive ? Math.min(this.dive.clock / DivePhases.end, 0.999) : 0;
  }

  get finished(): boolean {
    return this.dive !== null && this.dive.clock >= DivePhases.end;
  }

  /** The dive's progress as the overlay draws it. */
  get fxState(): FxDive | null {
    if (!this.dive) return null;
    const { landed, frame } = this.dive;
    return { landed, read: frame.read, plunge: frame.plunge, compile: frame.compile };
  }

  get prepared(): boolean {
    return this.post !== null;
  }

  start(panel: ScreenRect | null, allowed: boolean, now: number): void {
    this.dive = { clock: 0, startMs: now, allowed, flow: 0, depth: 0, panel, landed: false, formed: false, frame: diveFrame(0) };
  }

  allow(): void {
    if (this.dive) this.dive.allowed = true;
  }

  skipToEnd(): void {
    if (this.dive) this.dive.clock = DivePhases.end;
  }

  end(): void {
    this.dive = null;
    this.post?.release();
  }

  advance(rawDt: number): DiveStep {
    const dive = this.dive as Dive;
    const seconds = Math.min(rawDt, DivePhases.maxStep);
    const held = !dive.allowed && dive.clock + seconds > DivePhases.readEnd;
    dive.clock = held ? Math.max(dive.clock, DivePhases.readEnd) : dive.clock + seconds;
    const frame = diveFrame(dive.clock);
    dive.frame = frame;
    dive.flow += seconds * frame.flowRate;
    dive.depth += seconds * frame.depthRate;
    const landedNow = frame.landed && !dive.landed;
    if (landedNow) dive.landed = true;
    const form = frame.landed && frame.formPanel && !dive.formed;
    if (form) dive.formed = true;
    return { frame, seconds, landedNow, form };
  }

  setPalette(palette: ScenePalette): void {
    this.palette = palette;
    this.post?.setPalette(palette);
  }

  /** Compiles the effect's shader ahead of the dive that may follow. */
  prepare(scene: Scene, camera: PerspectiveCamera): void {
    if (this.post) return;
    this.create().prepare(scene, camera);
  }

  render(scene: Scene, camera: PerspectiveCamera, viewport: DiveViewport): void {
    (this.post ?? this.create()).render(scene, camera, this.codeFrame(camera, viewport));
  }

  dispose(): void {
    this.post?.dispose();
    this.post = null;
  }

  private create(): CodePostEffect {
    const post = new CodePostEffect(this.renderer, this.atlas, this.compact);
    if (this.palette) post.setPalette(this.palette);
    this.post = post;
    return post;
  }

  private codeFrame(camera: PerspectiveCamera, viewport: DiveViewport): CodeFrame {
    const dive = this.dive as Dive;
    const { vanishAtHub, ...post } = dive.frame.post;
    let vanish: [number, number] = [0.5, 0.5];
    if (vanishAtHub) {
      const hub = new Vector3(...STANDBY_LOOK_AT).project(camera);
      vanish = [clamp(hub.x * 0.5 + 0.5, -0.2, 1.2), clamp(hub.y * 0.5 + 0.5, -0.2, 1.2)];
    }
    const realClock = (performance.now() - dive.startMs) / 1000;
    return {
      ...post,
      vanish,
      flow: dive.flow,
      depth: dive.depth,
      clock: realClock,
      panel: dive.panel && realClock < DivePhases.plungeEnd ? dive.panel : null,
      pixelRatio: viewport.pixelRatio,
      viewportHeight: viewport.height,
    };
  }
}
