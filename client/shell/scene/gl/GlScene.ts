import { Scene, Vector3, WebGLRenderer } from 'three';
import { CSS3DRenderer } from 'three/examples/jsm/renderers/CSS3DRenderer.js';
import { corridorOf } from '../../hub/corridors';
import { HOME_POSE, HubGeometry } from '../../hub/geometry';
import type { HubTarget } from '../../hub/hubTarget';
import type { ScenePalette } from '../../theme/scenePalette';
import { buildField } from '../field/buildField';
import type { BuiltField } from '../field/buildField';
import { SceneFx } from '../fx/SceneFx';
import { clamp } from '../motion/easing';
import { STANDBY_LOOK_AT } from '../motion/standby';
import { AdaptiveQuality, basePixelRatio } from '../quality/adaptiveQuality';
import { isSoftwareRenderer } from '../quality/softwareRenderer';
import { listenForSteps } from '../sceneInput';
import { createFocusLayer, createSlotElement } from '../sceneLayers';
import type { AdoptedParts } from '../sceneLayers';
import { CameraRig } from './cameraRig';
import { DiveRun } from './diveRun';
import { frameDemand, restingFrameMs } from './frameDemand';
import type { FrameDemand } from './frameDemand';
import { IntroPlayer } from './introPlayer';
import { LookControl } from './lookControl';
import { SceneLevels } from './sceneLevels';
import { SlotPanels } from './slotPanels';
import type { IntroKind, SceneOptions, ScreenRect, SlotSpec, TesseractScene } from '../TesseractScene';

const CLEAR_COLOUR = 0x04050a;
const COMPACT_BELOW_PX = 760;
/** The panel forms this long after its effect starts: most of the flight in, half the longest delay. */
const FORM_DELAY_MS = 0.78 * 820 + 0.5 * 260;
/** Long enough for the login screen's first frames to be drawn before the shader compiles. */
const DIVE_PREPARE_DELAY_MS = 400;
/** Frame time used for animation, and for the slower easings, at most. */
const MAX_ANIMATION_DT = 0.05;
/** The motion streak of a frame at 60 frames a second. */
const STREAK_AT_60 = 0.016;
const MAX_EASING_DT = 0.5;
const BACKDROP_REACH = 300;

/** Element-style RGB (0..255) of a palette colour. */
const rgb255 = (colour: readonly number[]) => colour.map((c) => Math.round(c * 255)) as [number, number, number];

/**
 * The hub in 3D: the strand field drawn with WebGL, the slot panels as CSS 3D objects, the
 * focus layer for the current cell and the effect overlay on top. It decides which target the
 * camera heads for and when panels form; the rig flies, the intro and the dive play. The frame
 * loop draws while something changes, slows the drift to a resting pace once nothing has, and
 * stops when the page is hidden or motion is off.
 */
export class GlScene implements TesseractScene {
  readonly focusLayer: HTMLElement;
  private readonly compact: boolean;
  private readonly renderer: WebGLRenderer;
  private readonly cssRenderer: CSS3DRenderer;
  private readonly glScene = new Scene();
  private readonly cssScene = new Scene();
  private readonly field: BuiltField;
  private readonly fx: SceneFx;
  private readonly rig = new CameraRig();
  private readonly intro = new IntroPlayer();
  private readonly dive: DiveRun;
  private readonly panels: SlotPanels;
  private readonly look: LookControl;
  private readonly levels = new SceneLevels();
  private readonly quality = new AdaptiveQuality();
  private readonly restingFrameMs: number;
  private readonly layers: HTMLElement[];
  private readonly cleanups: (() => void)[] = [];
  private readonly timers = new Set<number>();

  private current: HubTarget | null = null;
  private moving = true;
  private vivid = false;
  private focusFormed = false;
  private dirty = true;
  private frameHandle = 0;
  private restingTimer = 0;
  private lastFrameMs = 0;
  private lastActivityMs = performance.now();
  private lastDemand: FrameDemand = 'next';
  private width = 1;
  private height = 1;
  private pixelRatio = 1;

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
    const software = isSoftwareRenderer(this.renderer.getContext());
    if (software) {
      this.quality.startLow();
      this.field.setShare(this.quality.fieldShare);
    }
    this.restingFrameMs = restingFrameMs(software);
    this.dive = new DiveRun(this.renderer, this.field.atlas, this.compact);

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
    return this.rig.flying || this.intro.running;
  }

  setAccent(palette: ScenePalette): void {
    const { uniforms } = this.field;
    uniforms.uViolet.value.setRGB(...palette.accent);
    uniforms.uSilver.value.setRGB(...palette.silver);
    uniforms.uWhite.value.setRGB(...palette.bright);
    this.field.backdrop.uGlow.value.setRGB(...palette.glow);
    this.field.backdrop.uDeep.value.setRGB(...palette.deep);
    this.dive.setPalette(palette);
    this.fx.retint(rgb255(palette.accent), rgb255(palette.bright));
    this.markDirty();
  }

  addSlot(id: string, spec: SlotSpec): HTMLElement {
    this.panels.remove(id);
    const element = createSlotElement(id, spec);
    this.panels.add(id, element, spec);
    this.panels.rescale(this.rig.camera, this.height);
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
      !this.rig.flying;
    this.markDirty();
    if (same) {
      this.current = target;
      if (!this.focusFormed && !this.intro.running) this.formPanel(this.moving && !instant);
      return;
    }
    if (this.moving && this.focusFormed) this.fx.dissolve(this.panelElement(), now);
    this.setFormed(previous?.slot ?? null, false);
    this.current = target;
    this.rig.cancelFlight();

    const introRuns = this.intro.running || this.dive.active;
    if (!this.moving || instant || introRuns) {
      if (this.intro.opening && target.kind !== 'home') this.endIntro();
      if (this.intro.running || this.dive.active) return;
      this.rig.jumpTo(target.pose);
      this.formPanel(this.moving && !instant);
      this.announceArrival(target);
      return;
    }
    this.rig.flyTo(target.pose, now);
  }

  startIntro(kind: IntroKind): void {
    const now = performance.now();
    this.markDirty();
    if (kind !== 'dive' && this.dive.active) this.endDive(false);
    if (kind === 'dive') {
      if (this.dive.active) {
        this.dive.allow();
        return;
      }
      if (this.moving && this.startDive(null, true)) return;
    }
    if (kind === 'none' || kind === 'dive' || !this.moving) {
      this.intro.settle(kind === 'dive' ? 'none' : kind);
      if (this.current) this.rig.jumpTo(this.current.pose);
      if (!this.focusFormed) this.formPanel(this.moving);
      if (this.current) this.announceArrival(this.current);
      return;
    }
    this.rig.cancelFlight();
    this.setFormed(this.current?.slot ?? null, false);
    this.rig.placeOpening(this.intro.open(kind, now));
    this.rig.restartStreak();
  }

  skipIntro(): void {
    if (this.intro.running) {
      this.endIntro();
      this.markDirty();
    }
    if (this.dive.active && (this.dive.allowed || !this.moving)) {
      this.dive.skipToEnd();
      this.markDirty();
    }
  }

  standby(): void {
    this.markDirty();
    if (this.dive.active) this.endDive(false);
    this.rig.cancelFlight();
    this.setFormed(this.current?.slot ?? null, false);
    this.current = null;
    this.intro.standby(performance.now());
    this.rig.orbitStandby(0);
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
    if (this.rig.landFlight() && this.current) this.announceArrival(this.current);
    this.skipIntro();
    this.fx.clear();
    if (this.intro.state !== 'standby') this.setFormed(this.current?.slot ?? null, true);
  }

  dispose(): void {
    cancelAnimationFrame(this.frameHandle);
    window.clearTimeout(this.restingTimer);
    for (const timer of this.timers) window.clearTimeout(timer);
    this.timers.clear();
    for (const cleanup of this.cleanups) cleanup();
    this.look.dispose();
    this.panels.dispose();
    this.fx.dispose();
    this.dive.dispose();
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
      () => this.rig.flying,
    );
    const skip = () => this.skipIntro();
    const onVisible = () => {
      if (document.visibilityState !== 'visible') return;
      this.rig.restartStreak();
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
    this.rig.setAspect(this.width / this.height);
    this.pixelRatio = Math.min(basePixelRatio(window.devicePixelRatio || 1, this.compact), this.quality.pixelRatioCap);
    this.renderer.setPixelRatio(this.pixelRatio);
    this.renderer.setSize(this.width, this.height, false);
    this.renderer.domElement.style.width = '100%';
    this.renderer.domElement.style.height = '100%';
    this.cssRenderer.setSize(this.width, this.height);
    this.panels.rescale(this.rig.camera, this.height);
    const { uniforms, backdrop } = this.field;
    uniforms.uViewport.value.set(this.width * this.pixelRatio, this.height * this.pixelRatio);
    uniforms.uPx.value = this.pixelRatio;
    backdrop.uAspect.value = this.width / this.height;
    this.fx.resize(this.width, this.height, this.rig.focalLength(this.height));
    this.markDirty();
  }

  private markDirty(): void {
    this.dirty = true;
    this.lastActivityMs = performance.now();
    this.requestFrame();
  }

  private requestFrame(): void {
    window.clearTimeout(this.restingTimer);
    this.restingTimer = 0;
    if (this.frameHandle === 0) this.frameHandle = requestAnimationFrame((now) => this.frame(now));
  }

  private requestRestingFrame(): void {
    if (this.frameHandle !== 0 || this.restingTimer !== 0) return;
    this.restingTimer = window.setTimeout(() => {
      this.restingTimer = 0;
      this.requestFrame();
    }, this.restingFrameMs);
  }

  private get busy(): boolean {
    return this.rig.flying || this.intro.running || this.dive.active;
  }

  /** Whether something plays that needs every frame; the standby's slow orbit drifts like the field. */
  private get animating(): boolean {
    return this.rig.flying || this.intro.opening || this.dive.active || this.look.dragging || this.look.settling;
  }

  private demand(now: number, stillPlaying: boolean): FrameDemand {
    return frameDemand({
      visible: document.visibilityState !== 'hidden',
      moving: this.moving,
      changed: this.dirty,
      animating: this.animating || stillPlaying,
      sinceActivityMs: now - this.lastActivityMs,
    });
  }

  private frame(now: number): void {
    this.frameHandle = 0;
    if (this.demand(now, this.fx.busy) === 'none') {
      this.lastDemand = 'none';
      return;
    }
    const resting = this.lastDemand === 'slow';
    const consecutive = this.lastFrameMs !== 0 && this.lastDemand === 'next';
    const rawDt = this.lastFrameMs === 0 ? 1 / 60 : (now - this.lastFrameMs) / 1000;
    this.lastFrameMs = now;
    this.dirty = false;
    // A resting frame moves the drift on by the whole pause since the last one.
    const dt = Math.min(rawDt, resting ? (2 * this.restingFrameMs) / 1000 : MAX_ANIMATION_DT);
    const slowDt = Math.min(rawDt, MAX_EASING_DT);

    const travel = this.advance(now, dt, rawDt);
    this.look.update(Math.min(this.levels.lastDt, MAX_ANIMATION_DT), this.moving);
    this.rig.place(now, this.look, this.moving, this.focusPoint(), this.levels.fovWiden + (this.dive.frame?.fovAddDeg ?? 0));
    const mask = this.maskRect();
    this.levels.update(slowDt, dt, {
      moving: this.moving,
      busy: this.busy,
      vivid: this.vivid,
      home: this.current?.kind !== 'shelf' && this.current?.kind !== 'room',
      masked: mask !== null,
      timeScale: this.dive.frame?.timeScale ?? 1,
    });
    const { camera } = this.rig;
    this.panels.updateAll(camera, dt, this.moving, {
      target: this.current
        ? { slot: this.current.slot, kind: this.current.kind, arm: this.current.arm, index: this.current.index ?? -1 }
        : null,
      focusFormed: this.focusFormed,
      intro: this.dive.active
        ? { t: this.dive.progress, dive: true }
        : this.intro.opening
          ? { t: this.intro.t, dive: false }
          : null,
      flying: this.rig.flying,
    });
    this.setUniforms(travel, mask, rawDt, resting);

    if (this.dive.active) {
      this.dive.render(this.glScene, camera, { pixelRatio: this.pixelRatio, height: this.height });
    } else {
      this.renderer.render(this.glScene, camera);
    }
    this.cssRenderer.render(this.cssScene, camera);
    const fxBusy = this.fx.frame(now, dt, {
      rigPosition: this.rig.position,
      rigQuaternion: this.rig.quaternion,
      camera,
      moving: this.moving,
      mask,
      intro: this.dive.active ? 1 : this.intro.overlayValue,
      travel,
      vivid: this.levels.vividUniform,
      sceneTime: this.levels.sceneTime,
      timeScale: this.levels.timeScale,
      dive: this.dive.fxState,
    });
    this.rig.endFrame();
    if (this.dive.finished) this.endDive(true);

    // WebGL work runs after the frame's script, so the time between consecutive frames is what it costs.
    if (this.moving && consecutive && this.quality.record(rawDt * 1000)) {
      this.field.setShare(this.quality.fieldShare);
      this.resize();
    }
    this.lastDemand = this.demand(performance.now(), fxBusy || this.levels.settling);
    if (this.lastDemand === 'next') this.requestFrame();
    else if (this.lastDemand === 'slow') this.requestRestingFrame();
  }

  /** Advances the dive, the intro or the flight and poses the rig; answers the travel level. */
  private advance(now: number, dt: number, rawDt: number): number {
    if (this.dive.active) return this.advanceDive(rawDt);
    if (this.intro.state === 'standby') {
      this.rig.orbitStandby(this.moving ? dt : 0);
      return 0;
    }
    if (this.intro.running) return this.advanceOpening(now);
    return this.advanceFlight(now);
  }

  private advanceOpening(now: number): number {
    const step = this.intro.advance(now);
    if (this.current?.kind === 'home' || this.current === null) this.rig.placeOpening(step.distance);
    if (step.form) this.formPanel(true);
    if (step.done) this.endIntro();
    return step.travel;
  }

  private advanceFlight(now: number): number {
    const step = this.rig.advanceFlight(now);
    if (!step) return 0;
    this.levels.flight = step.frame;
    if (step.form) this.formPanel(true);
    if (step.arrived) {
      this.levels.flight = null;
      if (this.current) this.announceArrival(this.current);
    }
    return step.frame.travel;
  }

  private advanceDive(rawDt: number): number {
    const { frame, seconds, landedNow, form } = this.dive.advance(rawDt);
    if (!frame.landed) {
      this.rig.orbitStandby(this.moving ? seconds * frame.orbitSpeed : 0);
      this.rig.pullToHub(frame.pull);
      return frame.travel;
    }
    if (landedNow) this.rig.restartStreak();
    this.rig.standBehind((this.current ?? { pose: HOME_POSE }).pose, frame.behind);
    if (form) this.formPanel(true);
    return frame.travel;
  }

  private focusPoint(): Vector3 {
    if (this.intro.state === 'standby' && !this.dive.landed) return new Vector3(...STANDBY_LOOK_AT);
    return new Vector3(...(this.current?.position ?? [0, 0, 0]));
  }

  private setUniforms(travel: number, mask: ScreenRect | null, rawDt: number, resting: boolean): void {
    const { uniforms, backdrop } = this.field;
    const { camera } = this.rig;
    const forward = new Vector3(0, 0, -1).applyQuaternion(camera.quaternion);
    uniforms.uTime.value = this.levels.sceneTime;
    uniforms.uFocus.value = clamp(this.focusPoint().sub(camera.position).dot(forward), 2.5, 140);
    uniforms.uAperture.value = (this.compact ? 4.5 : 6.5) * (1 + 0.6 * travel);
    uniforms.uSlide.value = this.levels.flight?.slide ?? 0;
    const cell = HubGeometry.cellSize;
    uniforms.uSnap.value.set(
      Math.round(camera.position.x / cell) * cell,
      Math.round(camera.position.y / cell) * cell,
      Math.round(camera.position.z / cell) * cell,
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
    uniforms.uReveal.value = this.dive.active ? 1000 : this.intro.revealRadius;
    uniforms.uPrevViewProjection.value.copy(this.rig.previousViewProjection());
    // A resting frame follows a long pause: its streak is kept to the length of one frame at 60 per second.
    const streak = clamp(STREAK_AT_60 / Math.max(rawDt, 0.008), resting ? 0 : 0.4, 1.6);
    uniforms.uStreak.value = this.moving ? streak * 1.3 : 0;

    const ahead = this.current?.arm
      ? new Vector3(...this.current.position).addScaledVector(new Vector3(...corridorOf(this.current.arm).direction), BACKDROP_REACH)
      : camera.position.clone().addScaledVector(forward, BACKDROP_REACH);
    const projected = ahead.project(camera);
    backdrop.uCentre.value.set(clamp(projected.x * 0.5 + 0.5, -0.5, 1.5), clamp(projected.y * 0.5 + 0.5, -0.5, 1.5));
  }

  /** The focused panel's rectangle, while it stands still (or is formed), if it is larger than 4 × 4 px. */
  private maskRect(): ScreenRect | null {
    const still = this.focusFormed || !this.busy;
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
    this.later(FORM_DELAY_MS, () => {
      if (this.current === target || this.current?.slot === target.slot) this.setFormed(target.slot, true);
    });
    this.markDirty();
  }

  private setFormed(slot: string | null, formed: boolean): void {
    this.focusFormed = formed;
    this.focusLayer.dataset.formed = formed ? '1' : '0';
    if (slot) this.panels.setFormed(slot, formed);
    this.markDirty();
  }

  private endIntro(): void {
    if (!this.intro.end() || !this.current) return;
    this.rig.jumpTo(this.current.pose);
    if (!this.focusFormed) this.setFormed(this.current.slot, true);
    this.announceArrival(this.current);
  }

  /**
   * A login may follow the standby at any moment: the dive's shader is compiled once the login
   * screen has settled, rather than in the dive's first frame.
   */
  private prepareDive(): void {
    if (this.dive.prepared) return;
    this.later(DIVE_PREPARE_DELAY_MS, () => {
      if (this.moving) this.dive.prepare(this.glScene, this.rig.camera);
    });
  }

  private startDive(panel: ScreenRect | null, allowed: boolean): boolean {
    if (!this.moving) return false;
    const now = performance.now();
    this.dive.start(panel, allowed, now);
    if (this.intro.state !== 'standby') this.intro.standby(now);
    this.markDirty();
    return true;
  }

  private endDive(finished: boolean): void {
    this.dive.end();
    this.intro.settle('dive');
    this.rig.restartStreak();
    if (!finished) return;
    if (this.current) {
      this.rig.jumpTo(this.current.pose);
      if (!this.focusFormed) this.setFormed(this.current.slot, true);
      this.announceArrival(this.current);
    }
    this.options.callbacks.entered();
  }

  /** Runs `task` after `ms` unless the scene is disposed first. */
  private later(ms: number, task: () => void): void {
    const timer = window.setTimeout(() => {
      this.timers.delete(timer);
      task();
    }, ms);
    this.timers.add(timer);
  }
}
