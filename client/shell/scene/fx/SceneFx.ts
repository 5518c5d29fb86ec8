import { Vector3 } from 'three';
import { clamp, easeInOutCubic, smoothstep } from '../motion/easing';
import type { FxFrameState } from '../gl/SceneFxContract';
import type { ScreenRect } from '../TesseractScene';
import { g } from './fxHash';
import { samplePanel } from './panelSamples';
import type { SamplePoint } from './panelSamples';
import { SpriteTiles } from './spriteTiles';
import type { Rgb255 } from './spriteTiles';

const Counts = {
  full: { dust: 150, ribbon: 760, threads: 16 },
  compact: { dust: 70, ribbon: 280, threads: 8 },
} as const;

const FormTiming = { delayMs: 260, byHeightMs: 120, flyMs: 820, holdMs: 360, fadeMs: 380 } as const;
const DissolveTiming = { delayMs: 220, flyMs: 900 } as const;
const POINT_SIZE_PX = 2.4;
const MASK_MARGIN_PX = 18;
const NEAREST_DEPTH = 0.25;
const DUST_BOX = 40;

interface Flyer {
  from: [number, number];
  bend: [number, number];
  to: [number, number];
  delayMs: number;
  words: boolean;
}

interface Effect {
  kind: 'form' | 'dissolve';
  startMs: number;
  flyers: Flyer[];
}

interface Particle {
  v: number;
  start: number;
  depth: number;
  spray: boolean;
  phase: number;
  spin: number;
  colour: number;
  big: boolean;
}

/**
 * The 2D overlay over everything: a ribbon of tesserae drifting through the corridor, dust, the
 * burst of the opening intro, and panels forming out of and dissolving into tesserae.
 * Without a 2D context every operation does nothing.
 */
export class SceneFx {
  private readonly context: CanvasRenderingContext2D | null;
  private readonly tiles: SpriteTiles | null;
  private readonly ribbon: Particle[];
  private readonly dust: { base: [number, number, number]; depth: number; phase: number }[];
  private readonly threads: number;
  private effects: Effect[] = [];
  private width = 1;
  private height = 1;
  private focal = 1;
  private ribbonClock = 0;
  private readonly point = new Vector3();

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly compact: boolean,
  ) {
    this.context = canvas.getContext('2d');
    this.tiles = this.context ? new SpriteTiles() : null;
    const counts = compact ? Counts.compact : Counts.full;
    this.threads = counts.threads;
    this.ribbon = Array.from({ length: counts.ribbon }, (_, i) => {
      const H = 2 * g(i + 5100) - 1;
      return {
        v: Math.sign(H) * Math.abs(H) ** 0.8,
        start: g(i + 5500),
        depth: g(i + 5400),
        spray: g(i + 5200) < 0.12,
        phase: 2 * Math.PI * g(i + 5800),
        spin: (g(i + 6000) - 0.5) * 0.5,
        colour: (g(i + 6200) - 0.5) * 0.4,
        big: g(i + 6400) < 0.1,
      };
    });
    this.dust = Array.from({ length: counts.dust }, (_, i) => ({
      base: [g(i + 11) * DUST_BOX, g(i + 211) * DUST_BOX, g(i + 411) * DUST_BOX],
      depth: g(i + 611),
      phase: 2 * Math.PI * g(i + 811),
    }));
  }

  /** Whether forming or dissolving effects still run. */
  get busy(): boolean {
    return this.effects.length > 0;
  }

  resize(width: number, height: number, focal: number): void {
    this.width = width;
    this.height = height;
    this.focal = focal;
    const ratio = Math.min(window.devicePixelRatio || 1, width < 700 ? 1.25 : 1.5);
    this.canvas.width = Math.round(width * ratio);
    this.canvas.height = Math.round(height * ratio);
    this.context?.setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  retint(accent: Rgb255, bright: Rgb255): void {
    this.tiles?.retint(accent, bright);
  }

  clear(): void {
    this.effects = [];
  }

  /** Tesserae fly in from the corridor walls and settle on the panel's border, strands and text. */
  form(panel: HTMLElement | null, now: number): void {
    if (!this.context || !panel) return;
    const points = samplePanel(panel, this.canvas.getBoundingClientRect(), this.compact);
    const flyers = points.map((p, i) => {
      const from = this.wallPoint(i);
      const mid: [number, number] = [(from[0] + p.x) / 2, (from[1] + p.y) / 2];
      const dx = p.x - from[0];
      const dy = p.y - from[1];
      const bend = (g(i + 9100) - 0.5) * 0.6;
      return {
        from,
        bend: [mid[0] - dy * bend, mid[1] + dx * bend] as [number, number],
        to: [p.x, p.y] as [number, number],
        delayMs: g(i + 9300) * FormTiming.delayMs + (p.y / this.height) * FormTiming.byHeightMs,
        words: p.words,
      };
    });
    this.effects.push({ kind: 'form', startMs: now, flyers });
  }

  /** The panel's points fly away from the screen's centre, growing and fading. */
  dissolve(panel: HTMLElement | null, now: number): void {
    if (!this.context || !panel) return;
    const points = samplePanel(panel, this.canvas.getBoundingClientRect(), this.compact);
    const reach = 1.4 * Math.max(this.width, this.height);
    const flyers = points.map((p: SamplePoint, i) => {
      const dx = p.x - this.width / 2;
      const dy = p.y - this.height / 2;
      const length = Math.hypot(dx, dy) || 1;
      const far = reach * (0.3 + 0.7 * g(i + 9500));
      const to: [number, number] = [p.x + (dx / length) * far, p.y + (dy / length) * far];
      return { from: [p.x, p.y] as [number, number], bend: [p.x, p.y] as [number, number], to, delayMs: g(i + 9700) * DissolveTiming.delayMs, words: p.words };
    });
    this.effects.push({ kind: 'dissolve', startMs: now, flyers });
  }

  /** Draws one frame; answers whether effects are still running. */
  frame(now: number, dt: number, state: FxFrameState): boolean {
    const context = this.context;
    if (!context) return false;
    context.clearRect(0, 0, this.width, this.height);
    if (state.moving) this.ribbonClock += dt * state.timeScale * (1 + 5 * state.travel);
    const diveFade = this.diveFade(state);
    this.drawRibbon(context, state, diveFade);
    if (state.intro > 0.6) this.drawDust(context, state, diveFade);
    if (state.intro < 0.62) this.drawBurst(context, state);
    this.effects = this.effects.filter((effect) => this.drawEffect(context, effect, now));
    return this.effects.length > 0;
  }

  dispose(): void {
    this.effects = [];
    this.context?.clearRect(0, 0, this.width, this.height);
  }

  private diveFade(state: FxFrameState): number {
    if (!state.dive) return 1;
    return state.dive.landed ? smoothstep(0.55, 1, state.dive.compile) : 1 - smoothstep(0.1, 0.8, state.dive.read);
  }

  /** Projects a point given in the rig's frame (right, up, forward); null when too near or behind. */
  private project(state: FxFrameState, x: number, y: number, z: number): [number, number] | null {
    if (z < NEAREST_DEPTH) return null;
    this.point.set(x, y, -z).applyQuaternion(state.rigQuaternion).add(state.rigPosition).project(state.camera);
    if (this.point.z > 1) return null;
    return [(this.point.x * 0.5 + 0.5) * this.width, (0.5 - this.point.y * 0.5) * this.height];
  }

  private nearMask(mask: ScreenRect | null, x: number, y: number): boolean {
    if (!mask) return false;
    return (
      x > mask.left - MASK_MARGIN_PX &&
      x < mask.left + mask.width + MASK_MARGIN_PX &&
      y > mask.top - MASK_MARGIN_PX &&
      y < mask.top + mask.height + MASK_MARGIN_PX
    );
  }

  private sprite(context: CanvasRenderingContext2D, tile: HTMLCanvasElement | null | undefined, x: number, y: number, size: number, alpha: number): void {
    if (!tile || alpha < 0.004 || size < 0.2) return;
    context.globalAlpha = Math.min(alpha, 1);
    context.drawImage(tile, x - size / 2, y - size / 2, size, size);
  }

  private ribbonCentre(T: number, s: number): [number, number, number] {
    return [
      -6.2 + 9.4 * T + 0.9 * Math.sin(2.2 * Math.PI * T + 0.2 * s),
      -3.9 + 1.7 * T + 0.315 * Math.sin(3.1 * Math.PI * T + 0.26 * s + 1.7),
      2.6 + 44 * T,
    ];
  }

  private drawRibbon(context: CanvasRenderingContext2D, state: FxFrameState, diveFade: number): void {
    const strength = 0.85 * clamp((state.intro - 0.55) / 0.4, 0, 1) * diveFade;
    if (strength <= 0) return;
    const s = state.sceneTime;
    const width = 0.62;
    context.save();
    if (state.mask) {
      // The threads stay off the focused panel, like the tesserae.
      const { left, top, width: w, height: h } = state.mask;
      context.beginPath();
      context.rect(0, 0, this.width, this.height);
      context.rect(left - MASK_MARGIN_PX, top - MASK_MARGIN_PX, w + 2 * MASK_MARGIN_PX, h + 2 * MASK_MARGIN_PX);
      context.clip('evenodd');
    }
    context.lineWidth = 0.7;
    context.strokeStyle = 'rgb(200 210 230)';
    context.globalAlpha = 0.08 * strength;
    for (let k = 0; k < this.threads; k += 1) {
      const v = (k / (this.threads - 1)) * 2 - 1;
      context.beginPath();
      let drawing = false;
      for (let step = 0; step <= 40; step += 1) {
        const T = step / 40;
        const [cx, cy, cz] = this.ribbonCentre(T, s);
        const twist = Math.cos(3 * Math.PI * T + 0.23 * s);
        const p = this.project(state, cx + v * width * twist, cy + v * width * Math.sqrt(Math.max(0, 1 - twist * twist)), cz);
        if (!p) {
          drawing = false;
          continue;
        }
        if (drawing) context.lineTo(p[0], p[1]);
        else context.moveTo(p[0], p[1]);
        drawing = true;
      }
      context.stroke();
    }
    context.restore();
    for (const particle of this.ribbon) {
      const T = (particle.start + this.ribbonClock * 0.011 * (0.7 + 0.6 * particle.depth)) % 1;
      const [cx, cy, cz] = this.ribbonCentre(T, s);
      const twist = Math.cos(3 * Math.PI * T + 0.23 * s);
      const spread = particle.spray ? 1.8 + Math.sin(particle.phase + s * 0.5) * 0.6 : 1;
      const across = particle.v * width * spread;
      const angle = particle.phase * 0.1 + particle.spin * s;
      const p = this.project(state, cx + across * twist, cy + across * Math.sin(angle) * 0.4, cz + across * 0.3);
      if (!p || this.nearMask(state.mask, p[0], p[1])) continue;
      const depth = cz;
      const size = clamp(((particle.big ? 0.2 : 0.13) * this.focal) / depth, 1.4, 9);
      const shape = particle.spray ? 0.6 : Math.min(1.25, 0.42 + 0.42 / (0.3 + Math.abs(twist)));
      const alpha = (0.18 + 0.4 * particle.depth) * shape * Math.min(T, 1 - T) * 8 * Math.exp(-0.022 * depth) * strength;
      this.sprite(context, this.tiles?.at(0.45 + 0.5 * particle.depth + particle.colour), p[0], p[1], size, alpha);
    }
    context.globalAlpha = 1;
  }

  private drawDust(context: CanvasRenderingContext2D, state: FxFrameState, diveFade: number): void {
    const vivid = state.vivid;
    const shown = Math.round(this.dust.length * (0.53 + 0.47 * vivid));
    const t = state.sceneTime;
    const fall = state.dive && !state.dive.landed ? this.height * (0.9 * state.dive.read ** 2 + 1.4 * state.dive.plunge) : 0;
    const wrap = (x: number) => ((x % DUST_BOX) + DUST_BOX) % DUST_BOX - DUST_BOX / 2;
    const camera = state.rigPosition;
    for (let i = 0; i < shown; i += 1) {
      const particle = this.dust[i];
      if (!particle) break;
      const [bx, by, bz] = particle.base;
      const x = wrap(bx + 0.3 * Math.sin(t * 0.2 + particle.phase) - camera.x);
      const y = wrap(by + 0.2 * t * (0.2 + particle.depth) - camera.y);
      const z = wrap(bz + 0.25 * Math.cos(t * 0.15 + particle.phase) - camera.z) + DUST_BOX / 2;
      const p = this.project(state, x, y, z);
      if (!p) continue;
      const py = p[1] + fall * (0.35 + particle.depth);
      if (this.nearMask(state.mask, p[0], py)) continue;
      const size = clamp(((0.1 + 0.01 * vivid) * this.focal) / z, 1.2, 5 + 3 * vivid);
      const alpha = (0.1 + 0.06 * vivid + particle.depth * (0.15 + 0.07 * vivid)) * Math.exp(-z * (0.035 - 0.005 * vivid)) * diveFade;
      this.sprite(context, this.tiles?.at(0.3 + 0.6 * particle.depth), p[0], py, size, alpha);
    }
    context.globalAlpha = 1;
  }

  private drawBurst(context: CanvasRenderingContext2D, state: FxFrameState): void {
    const hub = new Vector3(0, 0, 0).project(state.camera);
    if (hub.z > 1) return;
    const cx = (hub.x * 0.5 + 0.5) * this.width;
    const cy = (0.5 - hub.y * 0.5) * this.height;
    const t = state.intro;
    const grow = clamp(t / 0.18, 0, 1);
    this.sprite(context, this.tiles?.accent, cx, cy, 28 * easeInOutCubic(grow), 0.9 * (1 - smoothstep(0.4, 0.62, t)));
    const out = clamp((t - 0.2) / 0.4, 0, 1);
    if (out <= 0 || out >= 1) return;
    for (let i = 0; i < 48; i += 1) {
      const angle = (Math.floor(i / 8) * Math.PI) / 3 + (g(i + 7000) - 0.5) * 0.2;
      const reach = (80 + g(i + 7100) * this.height * 0.5) * easeInOutCubic(out);
      const size = 10 * (1 - out) + 1;
      this.sprite(context, this.tiles?.accent, cx + Math.cos(angle) * reach, cy + Math.sin(angle) * reach, size, 0.9 * (1 - out));
    }
    context.globalAlpha = 1;
  }

  /** Draws one forming or dissolving effect; answers whether it still runs. */
  private drawEffect(context: CanvasRenderingContext2D, effect: Effect, now: number): boolean {
    const elapsed = now - effect.startMs;
    let running = false;
    for (const flyer of effect.flyers) {
      const local = elapsed - flyer.delayMs;
      const tile = flyer.words ? this.tiles?.words : this.tiles?.at(0.85);
      if (effect.kind === 'form') {
        const total = FormTiming.flyMs + FormTiming.holdMs + FormTiming.fadeMs;
        if (local < total) running = true;
        if (local < 0 || local >= total) continue;
        const progress = Math.min(local / FormTiming.flyMs, 1);
        const e = easeInOutCubic(progress);
        const u = 1 - e;
        const x = u * u * flyer.from[0] + 2 * u * e * flyer.bend[0] + e * e * flyer.to[0];
        const y = u * u * flyer.from[1] + 2 * u * e * flyer.bend[1] + e * e * flyer.to[1];
        const fade = 1 - clamp((local - FormTiming.flyMs - FormTiming.holdMs) / FormTiming.fadeMs, 0, 1);
        this.sprite(context, tile, x, y, POINT_SIZE_PX * (1 + 0.6 * (1 - progress)), 0.92 * fade);
      } else {
        if (local < DissolveTiming.flyMs) running = true;
        if (local < 0 || local >= DissolveTiming.flyMs) continue;
        const progress = local / DissolveTiming.flyMs;
        const e = progress * progress;
        const x = flyer.from[0] + (flyer.to[0] - flyer.from[0]) * e;
        const y = flyer.from[1] + (flyer.to[1] - flyer.from[1]) * e;
        this.sprite(context, tile, x, y, POINT_SIZE_PX * (1 + 2.4 * progress), 0.92 * (1 - progress));
      }
    }
    context.globalAlpha = 1;
    return running;
  }

  /** A start point on the corridor walls around the camera, kept on screen. */
  private wallPoint(i: number): [number, number] {
    const depth = 3 + 16 * g(i + 8100);
    const onSide = g(i + 8200) < 0.5;
    const sign = g(i + 8300) < 0.5 ? -1 : 1;
    const along = (2 * g(i + 8400) - 1) * 5;
    const [x, y] = onSide ? [5 * sign, along] : [along, 5 * sign];
    const sx = this.width / 2 + (x * this.focal) / depth;
    const sy = this.height / 2 - (y * this.focal) / depth;
    if (sx >= 0 && sx <= this.width && sy >= 0 && sy <= this.height) return [sx, sy];
    const angle = 2 * Math.PI * g(i + 8500);
    return [this.width / 2 + Math.cos(angle) * this.width * 0.35, this.height / 2 + Math.sin(angle) * this.height * 0.35];
  }
}
