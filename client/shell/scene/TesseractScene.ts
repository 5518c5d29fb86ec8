import type { CorridorId, Vec3 } from '../hub/corridors';
import type { Quaternion } from '../hub/geometry';
import type { HubTarget } from '../hub/hubTarget';
import type { ScenePalette } from '../theme/scenePalette';

export type SlotRole = 'label' | 'shelf' | 'room';

/** A panel hung in the hub. */
export interface SlotSpec {
  role: SlotRole;
  arm?: CorridorId;
  index?: number;
  position: Vec3;
  quaternion: Quaternion;
  className: string;
}

export type IntroKind = 'full' | 'short' | 'none' | 'dive';

/** A screen rectangle in CSS px. */
export interface ScreenRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface SceneCallbacks {
  /** The camera reached `target` and its panel stands where the cell is. */
  arrived(target: HubTarget): void;
  /** The wheel or a swipe asked for the next (+1) or previous (−1) shelf. */
  step(delta: 1 | -1): void;
  /** The entry after a login finished. */
  entered(): void;
}

export interface SceneOptions {
  /** Light strands per corridor, relative to one. */
  density: Readonly<Partial<Record<CorridorId, number>>>;
  /** Wheel travel that asks for one step, in px. */
  wheelStepPx: number;
  callbacks: SceneCallbacks;
}

/** The hub's view: the camera, the panels hung in the corridors and the layer of the current cell. */
export interface TesseractScene {
  /** The element the current cell is rendered into. */
  readonly focusLayer: HTMLElement;
  readonly target: HubTarget | null;
  readonly flying: boolean;
  setAccent(palette: ScenePalette): void;
  /** Hangs a panel and answers the element its content goes into. */
  addSlot(id: string, spec: SlotSpec): HTMLElement;
  updateSlot(id: string, spec: Partial<SlotSpec>): void;
  removeSlot(id: string): void;
  go(target: HubTarget, instant?: boolean): void;
  startIntro(kind: IntroKind): void;
  skipIntro(): void;
  standby(): void;
  /** Starts the entry from the login panel's rectangle; false when the scene cannot. */
  capture(rect: ScreenRect): boolean;
  /** Brightness of each corridor, in corridor order. */
  setArmFade(levels: readonly number[]): void;
  setVivid(vivid: boolean): void;
  setMoving(moving: boolean): void;
  dispose(): void;
}
