import { Euler, Matrix4, PerspectiveCamera, Quaternion, Scene, Vector3, WebGLRenderer } from 'three';
import { CSS3DRenderer } from 'three/examples/jsm/renderers/CSS3DRenderer.js';
import { corridorOf } from '../../hub/corridors';
import { HOME_POSE, HubGeometry } from '../../hub/geometry';
import type { Pose } from '../../hub/geometry';
import type { HubTarget } from '../../hub/hubTarget';
import type { ScenePalette } from '../../theme/scenePalette';
import { CodePostEffect } from '../dive/CodePostEffect';
import { DivePhases, diveFrame } from '../dive/diveTimeline';
import type { DiveFrame } from '../dive/diveTimeline';
import { buildField } from '../field/buildField';
import type { BuiltField } from '../field/buildField';
import { SceneFx } from '../fx/SceneFx';
import { clamp } from '../motion/easing';
import { flightFrame, flightPosition, FlightTiming, planFlight } from '../motion/flight';
import type { FlightPlan } from '../motion/flight';
import { INTRO_FORM_AT, OPENING_INTROS, openingDistance, openingTravel, overlayIntroValue, revealRadius } from '../motion/intro';
import type { IntroState, OpeningKind } from '../motion/intro';
import { STANDBY_LOOK_AT, standbyPosition } from '../motion/standby';
import { AdaptiveQuality, basePixelRatio } from '../quality/adaptiveQuality';
import { isSoftwareRenderer } from '../quality/softwareRenderer';
import { listenForSteps } from '../sceneInput';
import { createFocusLayer, createSlotElement } from '../sceneLayers';
import type { AdoptedParts } from '../sceneLayers';
import { SceneLevels } from './sceneLevels';
import { LookControl } from './lookControl';
import { SlotPanels } from './slotPanels';
import type { IntroKind, SceneOptions, ScreenRect, SlotSpec, TesseractScene } from '../TesseractScene';

const FOV_DEG = 58;
const NEAR = 0.1;
const FAR = 600;
const CLEAR_COLOUR = 0x04050a;
const COMPACT_BELOW_PX = 760;
/** The panel forms this long after its effect starts: most of the flight in, half the longest delay. */
const FORM_DELAY_MS = 0.78 * 820 + 0.5 * 260;
/** Long enough for the login screen's first frames to be drawn before the shader compiles. */
const DIVE_PREPARE_DELAY_MS = 400;
/** Frame time used for animation, and for the slower easings, at most. */
const MAX_ANIMATION_DT = 0.05;
const MAX_EASING_DT = 0.5;
const DRIFT_AMPLITUDE = [0.16, 0.12, 0.14] as const;
const LOOK_OFFSET = [1.3, 0.85] as const;
const BACKDROP_REACH = 300;

interface Flight {
  from: Pose3;
  to: Pose3;
  plan: FlightPlan;
  startMs: number;
  formed: boolean;
}

interface Pose3 {
  position: Vector3;
  quaternion: Quaternion;
}

interface Intro {
  state: IntroState;
  running: boolean;
  t: number;
  startMs: number;
  formed: boolean;
}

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

const toPose3 = (pose: Pose): Pose3 => ({
  position: new Vector3(...pose.position),
  quaternion: new Quaternion(...pose.orientation),
});

/** Element-style RGB (0..255) of a palette colour. */
const rgb255 = (colour: readonly number[]) => colour.map((c) => Math.round(c * 255)) as [number, number, number];

/**
 * The hub in 3D: the strand field drawn with WebGL, the slot panels as CSS 3D objects, the
 * focus layer for the current cell and the effect overlay on top. It flies the camera between
 * targets, plays the intros and the dive after login, and idles when motion is off.
 */
export class GlScene implements TesseractScene {
  readonly focusLayer: HTMLElement;
  private readonly compact: boolean;
  private readonly renderer: WebGLRenderer;
  private readonly cssRenderer: CSS3DRenderer;
  private readonly camera = new PerspectiveCamera(FOV_DEG, 1, NEAR, FAR);
  private readonly glScene = new Scene();
  private readonly cssScene = new Scene();
  private readonly field: BuiltField;
  private readonly fx: SceneFx;
  private post: CodePostEffect | null = null;
  private readonly panels: SlotPanels;
  private readonly look: LookControl;
  private readonly levels = new SceneLevels();
  private readonly quality = new AdaptiveQuality();
  private readonly layers: HTMLElement[];
  private readonly cleanups: (() => void)[] = [];
  private readonly timers = new Set<number>();

  private readonly rig: Pose3 = toPose3(HOME_POSE);
  private current: HubTarget | null = null;
  private flight: Flight | null = null;
  private intro: Intro = { state: 'pending', running: false, t: 0, startMs: 0, formed: false };
  private dive: Dive | null = null;
  private standbySeconds = 0;
  private moving = true;
  private vivid = false;
  private focusFormed = false;
  private dirty = true;
  private frameHandle = 0;
  private lastFrameMs = 0;
  private width = 1;
  private height = 1;
  private pixelRatio = 1;
  private readonly prevViewProjection = new Matrix4();
  private resetStreak = true;
  private drawnLastFrame = false;

  constructor(
    private readonly host: HTMLElement,
    private readonly options: SceneOptions,
    adopted?: AdoptedParts,
  ) {
    this.compact = host.clientWidth > 0 && host.clientWidth < COMPACT_BELOW_PX;
    host.classList.add('tess');
    this.renderer = new WebGLRenderer({ antialias: false, alpha: false, powerPreference: 'high-performance' });
    this.renderer.setClearColor(CLEAR_COLOUR, 1);
    this.renderer.autoClear = true;
    const canvas = this.renderer.domElement;
    canvas.className = 'tess-gl';
    canvas.setAttribute('aria-hidden', 'true');
    try {
      this.field = buildField(options.density, this.compact);
    } catch (error) {
      this.renderer.dispose();
      this.renderer.forceContextLoss();
      throw error;
    }
    this.glScene.add(this.field.group);
    if (isSoftwareRenderer(this.renderer.getContext())) {
      this.quality.startLow();
      this.field.setShare(this.quality.fieldShare);
    }

    this.cssRenderer = new CSS3DRenderer();
    const cssLayer = this.cssRenderer.domElement;
    cssLayer.className = 'tess-css';
    const resetScroll = () => {
      cssLayer.scrollTop = 0;
      cssLayer.scrollLeft = 0;
    };
    cssLayer.addEventListener('scroll', resetScroll);
    this.cleanups.push(() => cssLayer.removeEventListener('scroll', resetScroll));

    this.focusLayer = adopted?.focusLayer ?? createFocusLayer();
    const fxCanvas = document.createElement('canvas');
    fxCanvas.className = 'tess-fx';
    fxCanvas.setAttribute('aria-hidden', 'true');
    this.fx = new SceneFx(fxCanvas, this.compact);

    this.layers = [canvas, cssLayer, this.focusLayer, fxCanvas];
    for (const element of this.layers) {
      element.style.position = 'absolute';
      element.style.inset = '0';
    }
    canvas.style.pointerEvents = 'none';
    fxCanvas.style.pointerEvents = 'none';
    fxCanvas.style.width = '100%';
    fxCanvas.style.height = '100%';
    host.append(...this.layers);

    this.panels = new SlotPanels(this.cssScene);
    for (const [id, { element, spec }] of adopted?.slots ?? []) this.panels.add(id, element, spec);

    this.look = new LookControl(host, () => this.markDirty());
    this.listen();
    this.resize();
    this.requestFrame();
  }

  get target(): HubTarget | null {
    return this.current;
  }

  get flying(): boolean {
    return this.flight !== null || this.intro.running;
  }

  setAccent(palette: ScenePalette): void {
    const { uniforms } = this.field;
    uniforms.uViolet.value.setRGB(...palette.accent);
    uniforms.uSilver.value.setRGB(...palette.silver);
    uniforms.uWhite.value.setRGB(...palette.bright);
    this.field.backdrop.uGlow.value.setRGB(...palette.glow);
    this.field.backdrop.uDeep.value.setRGB(...palette.deep);
    this.post?.setPalette(palette);
    this.palette = palette;
    this.fx.retint(rgb255(palette.accent), rgb255(palette.bright));
    this.markDirty();
  }

  private palette: ScenePalette | null = null;

  addSlot(id: string, spec: SlotSpec): HTMLElement {
    this.panels.remove(id);
    const element = createSlotElement(id, spec);
    this.panels.add(id, element, spec);
    this.panels.rescale(this.camera, this.height);
    this.markDirty();
    return element;
  }

  updateSlot(id: string, spec: Partial<SlotSpec>): void {
    this.panels.update(id, spec);
    this.markDirty();
  }

  removeSlot(id: string): void {
    this.panels.remove(id);
    this.markDirty();
  }

  go(target: HubTarget, instant = false): void {
    const now = performance.now();
    const previous = this.current;
    const same =
      previous !== null &&
      previous.slot === target.slot &&
      previous.kind === target.kind &&
      previous.position.every((c, i) => c === target.position[i]) &&
      this.flight === null;
    this.markDirty();
    if (same) {
      this.current = target;
      if (!this.focusFormed && !this.intro.running) this.formPanel(this.moving && !instant);
      return;
    }
    if (this.moving && this.focusFormed) this.fx.dissolve(this.panelElement(), now);
    this.setFormed(previous?.slot ?? null, false);
    this.current = target;
    this.flight = null;

    const introRuns = this.intro.running || this.dive !== null;
    if (!this.moving || instant || introRuns) {
      const opening = this.intro.state === 'full' || this.intro.state === 'short';
      if (this.intro.running && opening && target.kind !== 'home') this.endIntro();
      if (this.intro.running || this.dive !== null) return;
      this.jumpTo(target);
      this.formPanel(this.moving && !instant);
      this.announceArrival(target);
      return;
    }
    this.flight = {
      from: { position: this.rig.position.clone(), quaternion: this.rig.quaternion.clone() },
      to: toPose3(target.pose),
      plan: planFlight(
        { position: this.rig.position.toArray(), orientation: this.rig.quaternion.toArray() as [number, number, number, number] },
        target.pose,
      ),
      startMs: now,
      formed: false,
    };
  }

  startIntro(kind: IntroKind): void {
    const now = performance.now();
    this.markDirty();
    if (kind !== 'dive' && this.dive) this.endDive(false);
    if (kind === 'dive') {
      if (this.dive) {
        this.dive.allowed = true;
        return;
      }
      if (this.moving && this.startDive(null, true)) return;
    }
    if (kind === 'none' || kind === 'dive' || !this.moving) {
      this.intro = { state: kind === 'dive' ? 'none' : kind, running: false, t: 1, startMs: now, formed: true };
      if (this.current) this.jumpTo(this.current);
      if (!this.focusFormed) this.formPanel(this.moving);
      if (this.current) this.announceArrival(this.current);
      return;
    }
    const opening = OPENING_INTROS[kind];
    this.flight = null;
    this.setFormed(this.current?.slot ?? null, false);
    this.intro = { state: kind, running: true, t: 0, startMs: now, formed: false };
    this.rig.position.set(0, 0, HubGeometry.cameraStandOff + opening.startDistance);
    this.rig.quaternion.identity();
    this.resetStreak = true;
  }

  skipIntro(): void {
    if (this.intro.running) {
      this.endIntro();
      this.markDirty();
    }
    if (this.dive && (this.dive.allowed || !this.moving)) {
      this.dive.clock = DivePhases.end;
      this.markDirty();
    }
  }

  standby(): void {
    this.markDirty();
    if (this.dive) this.endDive(false);
    this.flight = null;
    this.setFormed(this.current?.slot ?? null, false);
    this.current = null;
    this.intro = { state: 'standby', running: true, t: 1, startMs: performance.now(), formed: false };
    this.placeStandby();
    this.prepareDive();
  }

  capture(rect: ScreenRect): boolean {
    if (!this.moving) return false;
    return this.startDive(rect, false);
  }

  setArmFade(levels: readonly number[]): void {
    const fade = this.field.uniforms.uArmFade.value;
    levels.slice(0, fade.length).forEach((level, i) => {
      fade[i] = level;
    });
    this.markDirty();
  }

  setVivid(vivid: boolean): void {
    this.vivid = vivid;
    this.host.classList.toggle('is-vivid', vivid);
    this.markDirty();
  }

  setMoving(moving: boolean): void {
    if (moving === this.moving) return;
    this.moving = moving;
    this.markDirty();
    if (moving) return;
    if (this.flight) {
      this.rig.position.copy(this.flight.to.position);
      this.rig.quaternion.copy(this.flight.to.quaternion);
      this.flight = null;
      if (this.current) this.announceArrival(this.current);
    }
    this.skipIntro();
    this.fx.clear();
    if (this.intro.state !== 'standby') this.setFormed(this.current?.slot ?? null, true);
  }

  dispose(): void {
    cancelAnimationFrame(this.frameHandle);
    for (const timer of this.timers) window.clearTimeout(timer);
    this.timers.clear();
    for (const cleanup of this.cleanups) cleanup();
    this.look.dispose();
    this.panels.dispose();
    this.fx.dispose();
    this.post?.dispose();
    this.field.dispose();
    this.renderer.dispose();
    this.renderer.forceContextLoss();
    for (const element of this.layers) element.remove();
    this.host.classList.remove('tess', 'is-vivid');
  }

  private listen(): void {
    const stopSteps = listenForSteps(
      this.host,
      this.options.wheelStepPx,
      (delta) => this.options.callbacks.step(delta),
      () => this.flight !== null,
    );
    const skip = () => this.skipIntro();
    const onVisible = () => {
      if (document.visibilityState !== 'visible') return;
      this.resetStreak = true;
      this.lastFrameMs = 0;
      this.markDirty();
    };
    const resizeObserver = new ResizeObserver(() => this.resize());
    resizeObserver.observe(this.host);
    window.addEventListener('keydown', skip);
    this.host.addEventListener('pointerdown', skip);
    this.host.addEventListener('touchstart', skip, { passive: true });
    document.addEventListener('visibilitychange', onVisible);
    this.cleanups.push(
      stopSteps,
      () => resizeObserver.disconnect(),
      () => window.removeEventListener('keydown', skip),
      () => this.host.removeEventListener('pointerdown', skip),
      () => this.host.removeEventListener('touchstart', skip),
      () => document.removeEventListener('visibilitychange', onVisible),
    );
  }

  private resize(): void {
    this.width = Math.max(1, this.host.clientWidth || window.innerWidth);
    this.height = Math.max(1, this.host.clientHeight || window.innerHeight);
    this.camera.aspect = this.width / this.height;
    this.camera.updateProjectionMatrix();
    this.pixelRatio = Math.min(basePixelRatio(window.devicePixelRatio || 1, this.compact), this.quality.pixelRatioCap);
    this.renderer.setPixelRatio(this.pixelRatio);
    this.renderer.setSize(this.width, this.height, false);
    this.renderer.domElement.style.width = '100%';
    this.renderer.domElement.style.height = '100%';
    this.cssRenderer.setSize(this.width, this.height);
    this.panels.rescale(this.camera, this.height);
    const { uniforms, backdrop } = this.field;
    uniforms.uViewport.value.set(this.width * this.pixelRatio, this.height * this.pixelRatio);
    uniforms.uPx.value = this.pixelRatio;
    backdrop.uAspect.value = this.width / this.height;
    this.fx.resize(this.width, this.height, this.focalLength());
    this.markDirty();
  }

  private focalLength(): number {
    return (this.camera.projectionMatrix.elements[5] * this.height) / 2;
  }

  private markDirty(): void {
    this.dirty = true;
    this.requestFrame();
  }

  private requestFrame(): void {
    if (this.frameHandle === 0) this.frameHandle = requestAnimationFrame((now) => this.frame(now));
  }

  private get animating(): boolean {
    return this.flight !== null || this.intro.running || this.dive !== null || this.look.dragging || this.look.settling;
  }

  private frame(now: number): void {
    this.frameHandle = 0;
    const busyBefore = this.fx.busy;
    if (!this.moving && !this.dirty && !this.animating && !busyBefore) {
      this.drawnLastFrame = false;
      return;
    }
    const consecutive = this.lastFrameMs !== 0 && this.drawnLastFrame;
    const rawDt = this.lastFrameMs === 0 ? 1 / 60 : (now - this.lastFrameMs) / 1000;
    this.lastFrameMs = now;
    this.dirty = false;
    const dt = Math.min(rawDt, MAX_ANIMATION_DT);
    const slowDt = Math.min(rawDt, MAX_EASING_DT);

    const travel = this.advance(now, dt, rawDt);
    this.placeCamera(now);
    const mask = this.maskRect();
    this.levels.update(slowDt, dt, {
      moving: this.moving,
      busy: this.flight !== null || this.intro.running || this.dive !== null,
      vivid: this.vivid,
      home: this.current?.kind !== 'shelf' && this.current?.kind !== 'room',
      masked: mask !== null,
      timeScale: this.dive ? this.dive.frame.timeScale : 1,
    });
    this.panels.updateAll(this.camera, dt, this.moving, {
      target: this.current
        ? { slot: this.current.slot, kind: this.current.kind, arm: this.current.arm, index: this.current.index ?? -1 }
        : null,
      focusFormed: this.focusFormed,
      intro: this.dive
        ? { t: Math.min(this.dive.clock / DivePhases.end, 0.999), dive: true }
        : this.intro.running && this.intro.state !== 'standby'
          ? { t: this.intro.t, dive: false }
          : null,
      flying: this.flight !== null,
    });
    this.setUniforms(travel, mask, rawDt);

    if (this.dive) {
      this.post ??= new CodePostEffect(this.renderer, this.field.atlas, this.compact);
      if (this.palette) this.post.setPalette(this.palette);
      this.post.render(this.glScene, this.camera, this.diveUniforms());
    } else {
      this.renderer.render(this.glScene, this.camera);
    }
    this.cssRenderer.render(this.cssScene, this.camera);
    const fxBusy = this.fx.frame(now, dt, {
      rigPosition: this.rig.position,
      rigQuaternion: this.rig.quaternion,
      camera: this.camera,
      moving: this.moving,
      mask,
      intro: this.dive ? 1 : overlayIntroValue(this.intro.state, this.intro.t, this.intro.running),
      travel,
      vivid: this.levels.vividUniform,
      sceneTime: this.levels.sceneTime,
      timeScale: this.levels.timeScale,
      dive: this.dive
        ? { landed: this.dive.landed, read: this.dive.frame.read, plunge: this.dive.frame.plunge, compile: this.dive.frame.compile }
        : null,
    });
    this.prevViewProjection.multiplyMatrices(this.camera.projectionMatrix, this.camera.matrixWorldInverse);
    this.resetStreak = false;
    if (this.dive && this.dive.clock >= DivePhases.end) this.endDive(true);

    // WebGL work runs after the frame's script, so the time between consecutive frames is what it costs.
    if (this.moving && consecutive && this.quality.record(rawDt * 1000)) {
      this.field.setShare(this.quality.fieldShare);
      this.resize();
    }
    this.drawnLastFrame = this.moving || this.animating || fxBusy || this.levels.settling;
    if (this.drawnLastFrame) this.requestFrame();
  }

  /** Advances the dive, the intro or the flight and poses the rig; answers the travel level. */
  private advance(now: number, dt: number, rawDt: number): number {
    if (this.dive) return this.advanceDive(rawDt);
    if (this.intro.state === 'standby') {
      if (this.moving) this.standbySeconds += dt;
      this.placeStandby();
      return 0;
    }
    if (this.intro.running) {
      const kind = this.intro.state as OpeningKind;
      const opening = OPENING_INTROS[kind];
      this.intro.t = clamp((now - this.intro.startMs) / opening.durationMs, 0, 1);
      if (this.current?.kind === 'home' || this.current === null) {
        this.rig.position.set(0, 0, HubGeometry.cameraStandOff + openingDistance(kind, this.intro.t));
        this.rig.quaternion.identity();
      }
      if (this.intro.t > INTRO_FORM_AT && !this.intro.formed) {
        this.intro.formed = true;
        this.formPanel(true);
      }
      const travel = openingTravel(kind, this.intro.t);
      if (this.intro.t >= 1) this.endIntro();
      return travel;
    }
    if (!this.flight) return 0;
    const flight = this.flight;
    const v = clamp((now - flight.startMs) / flight.plan.durationMs, 0, 1);
    const frame = flightFrame(flight.plan, v);
    this.rig.position.set(
      ...flightPosition(flight.from.position.toArray(), flight.to.position.toArray(), flight.plan.turning, frame.position),
    );
    this.rig.quaternion.slerpQuaternions(flight.from.quaternion, flight.to.quaternion, frame.orientation);
    this.levels.flight = frame;
    if (v > FlightTiming.formAt && !flight.formed) {
      flight.formed = true;
      this.formPanel(true);
    }
    if (v >= 1) {
      this.flight = null;
      this.levels.flight = null;
      if (this.current) this.announceArrival(this.current);
    }
    return frame.travel;
  }

  private advanceDive(rawDt: number): number {
    const dive = this.dive as Dive;
    const step = Math.min(rawDt, DivePhases.maxStep);
    const held = !dive.allowed && dive.clock + step > DivePhases.readEnd;
    dive.clock = held ? Math.max(dive.clock, DivePhases.readEnd) : dive.clock + step;
    const frame = diveFrame(dive.clock);
    dive.frame = frame;
    dive.flow += step * frame.flowRate;
    dive.depth += step * frame.depthRate;
    if (!frame.landed) {
      if (this.moving) this.standbySeconds += step * frame.orbitSpeed;
      this.placeStandby();
      this.rig.position.lerp(new Vector3(...STANDBY_LOOK_AT), frame.pull);
    } else {
      if (!dive.landed) {
        dive.landed = true;
        this.resetStreak = true;
      }
      const pose = toPose3((this.current ?? { pose: HOME_POSE }).pose);
      const back = new Vector3(0, 0, frame.behind).applyQuaternion(pose.quaternion);
      this.rig.position.copy(pose.position).add(back);
      this.rig.quaternion.copy(pose.quaternion);
      if (frame.formPanel && !dive.formed) {
        dive.formed = true;
        this.formPanel(true);
      }
    }
    return frame.travel;
  }

  private diveUniforms() {
    const dive = this.dive as Dive;
    const { post } = dive.frame;
    let vanish: [number, number] = [0.5, 0.5];
    if (post.vanishAtHub) {
      const hub = new Vector3(...STANDBY_LOOK_AT).project(this.camera);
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
      pixelRatio: this.pixelRatio,
      viewportHeight: this.height,
    };
  }

  private placeStandby(): void {
    const position = standbyPosition(this.standbySeconds);
    this.rig.position.set(...position);
    const m = new Matrix4().lookAt(this.rig.position, new Vector3(...STANDBY_LOOK_AT), new Vector3(0, 1, 0));
    this.rig.quaternion.setFromRotationMatrix(m);
  }

  /** The real camera: the rig plus the pointer's look offset, a slow drift and the drag rotation. */
  private placeCamera(now: number): void {
    const dt = Math.min(this.levels.lastDt, MAX_ANIMATION_DT);
    this.look.update(dt, this.moving);
    const keep = 1 - 0.7 * this.look.calmOver;
    const t = now / 1000;
    const drift = this.moving
      ? [
          DRIFT_AMPLITUDE[0] * Math.sin(0.21 * t) * keep,
          DRIFT_AMPLITUDE[1] * Math.sin(0.17 * t + 1) * keep,
          DRIFT_AMPLITUDE[2] * Math.sin(0.13 * t + 2),
        ]
      : [0, 0, 0];
    const offset = new Vector3(LOOK_OFFSET[0] * this.look.x + (drift[0] ?? 0), LOOK_OFFSET[1] * this.look.y + (drift[1] ?? 0), drift[2] ?? 0);
    offset.applyQuaternion(this.rig.quaternion);
    this.camera.position.copy(this.rig.position).add(offset);

    const forward = new Vector3(0, 0, -1).applyQuaternion(this.rig.quaternion);
    const up = new Vector3(0, 1, 0).applyQuaternion(this.rig.quaternion);
    const reach = clamp(this.focusPoint().sub(this.rig.position).dot(forward), 4, 220);
    const lookAt = this.rig.position.clone().addScaledVector(forward, reach);
    this.camera.quaternion.setFromRotationMatrix(new Matrix4().lookAt(this.camera.position, lookAt, up));
    this.camera.quaternion.multiply(new Quaternion().setFromEuler(new Euler(this.look.pitch, this.look.yaw, 0, 'YXZ')));
    this.camera.fov = FOV_DEG + this.levels.fovWiden + (this.dive?.frame.fovAddDeg ?? 0);
    this.camera.updateProjectionMatrix();
    this.camera.updateMatrixWorld();
  }

  private focusPoint(): Vector3 {
    if (this.intro.state === 'standby' && !this.dive?.landed) return new Vector3(...STANDBY_LOOK_AT);
    return new Vector3(...(this.current?.position ?? [0, 0, 0]));
  }

  private setUniforms(travel: number, mask: ScreenRect | null, rawDt: number): void {
    const { uniforms, backdrop } = this.field;
    const forward = new Vector3(0, 0, -1).applyQuaternion(this.camera.quaternion);
    uniforms.uTime.value = this.levels.sceneTime;
    uniforms.uFocus.value = clamp(this.focusPoint().sub(this.camera.position).dot(forward), 2.5, 140);
    uniforms.uAperture.value = (this.compact ? 4.5 : 6.5) * (1 + 0.6 * travel);
    uniforms.uSlide.value = this.levels.flight?.slide ?? 0;
    const cell = HubGeometry.cellSize;
    uniforms.uSnap.value.set(
      Math.round(this.camera.position.x / cell) * cell,
      Math.round(this.camera.position.y / cell) * cell,
      Math.round(this.camera.position.z / cell) * cell,
    );
    uniforms.uCalm.value = this.levels.calm;
    uniforms.uVivid.value = this.levels.vividUniform;
    uniforms.uMaskOn.value = this.levels.maskOn;
    if (mask) {
      const pr = this.pixelRatio;
      uniforms.uMask.value.set(
        mask.left * pr,
        (this.height - mask.top - mask.height) * pr,
        (mask.left + mask.width) * pr,
        (this.height - mask.top) * pr,
      );
    }
    const reveal = this.dive ? 1000 : revealRadius(this.intro.state, this.intro.t, this.intro.running);
    uniforms.uReveal.value = reveal;
    if (this.resetStreak) this.prevViewProjection.multiplyMatrices(this.camera.projectionMatrix, this.camera.matrixWorldInverse);
    uniforms.uPrevViewProjection.value.copy(this.prevViewProjection);
    uniforms.uStreak.value = this.moving ? clamp(0.016 / Math.max(rawDt, 0.008), 0.4, 1.6) * 1.3 : 0;

    const ahead = this.current?.arm
      ? new Vector3(...this.current.position).addScaledVector(new Vector3(...corridorOf(this.current.arm).direction), BACKDROP_REACH)
      : this.camera.position.clone().addScaledVector(forward, BACKDROP_REACH);
    const projected = ahead.project(this.camera);
    backdrop.uCentre.value.set(clamp(projected.x * 0.5 + 0.5, -0.5, 1.5), clamp(projected.y * 0.5 + 0.5, -0.5, 1.5));
  }

  /** The focused panel's rectangle, while it stands still (or is formed), if it is larger than 4 × 4 px. */
  private maskRect(): ScreenRect | null {
    const still = this.focusFormed || (!this.flight && !this.intro.running && !this.dive);
    if (!still || this.intro.state === 'standby') return null;
    const panel = this.panelElement();
    if (!panel) return null;
    const box = panel.getBoundingClientRect();
    const hostBox = this.host.getBoundingClientRect();
    if (box.width <= 4 || box.height <= 4) return null;
    return { left: box.left - hostBox.left, top: box.top - hostBox.top, width: box.width, height: box.height };
  }

  private panelElement(): HTMLElement | null {
    return this.focusLayer.querySelector<HTMLElement>('[data-panel]');
  }

  private jumpTo(target: HubTarget): void {
    this.rig.position.set(...target.pose.position);
    this.rig.quaternion.set(...target.pose.orientation);
    this.resetStreak = true;
  }

  private announceArrival(target: HubTarget): void {
    queueMicrotask(() => {
      if (this.current === target) this.options.callbacks.arrived(target);
    });
  }

  /** Forms the current panel: at once without motion, else out of the overlay's tesserae. */
  private formPanel(animated: boolean): void {
    const target = this.current;
    if (!target) return;
    if (!animated || !this.moving) {
      this.setFormed(target.slot, true);
      return;
    }
    this.fx.form(this.panelElement(), performance.now());
    const timer = window.setTimeout(() => {
      this.timers.delete(timer);
      if (this.current === target || this.current?.slot === target.slot) this.setFormed(target.slot, true);
    }, FORM_DELAY_MS);
    this.timers.add(timer);
    this.markDirty();
  }

  private setFormed(slot: string | null, formed: boolean): void {
    this.focusFormed = formed;
    this.focusLayer.dataset.formed = formed ? '1' : '0';
    if (slot) this.panels.setFormed(slot, formed);
    this.markDirty();
  }

  private endIntro(): void {
    const wasRunning = this.intro.running && this.intro.state !== 'standby';
    this.intro = { ...this.intro, running: false, t: 1 };
    if (!wasRunning || !this.current) return;
    this.jumpTo(this.current);
    if (!this.focusFormed) this.setFormed(this.current.slot, true);
    this.announceArrival(this.current);
  }

  /**
   * A login may follow the standby at any moment: the dive's shader is compiled once the login
   * screen has settled, rather than in the dive's first frame.
   */
  private prepareDive(): void {
    if (this.post) return;
    const timer = window.setTimeout(() => {
      this.timers.delete(timer);
      if (this.post || !this.moving) return;
      this.post = new CodePostEffect(this.renderer, this.field.atlas, this.compact);
      this.post.prepare(this.glScene, this.camera);
    }, DIVE_PREPARE_DELAY_MS);
    this.timers.add(timer);
  }

  private startDive(panel: ScreenRect | null, allowed: boolean): boolean {
    if (!this.moving) return false;
    this.dive = {
      clock: 0,
      startMs: performance.now(),
      allowed,
      flow: 0,
      depth: 0,
      panel,
      landed: false,
      formed: false,
      frame: diveFrame(0),
    };
    if (this.intro.state !== 'standby') {
      this.intro = { state: 'standby', running: true, t: 1, startMs: performance.now(), formed: false };
    }
    this.markDirty();
    return true;
  }

  private endDive(finished: boolean): void {
    this.dive = null;
    this.post?.release();
    this.intro = { state: 'dive', running: false, t: 1, startMs: 0, formed: true };
    this.resetStreak = true;
    if (!finished) return;
    if (this.current) {
      this.jumpTo(this.current);
      if (!this.focusFormed) this.setFormed(this.current.slot, true);
      this.announceArrival(this.current);
    }
    this.options.callbacks.entered();
  }
}
