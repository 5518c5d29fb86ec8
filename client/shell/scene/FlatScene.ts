import { HubGeometry } from '../hub/geometry';
import type { HubTarget } from '../hub/hubTarget';
import { listenForSteps } from './sceneInput';
import type { Rgb, ScenePalette } from '../theme/scenePalette';
import { createFocusLayer, createSlotElement, layer } from './sceneLayers';
import type { AdoptedParts } from './sceneLayers';
import type { SceneOptions, ScreenRect, SlotSpec, TesseractScene } from './TesseractScene';

const cssColour = ([r, g, b]: Rgb) => `rgb(${Math.round(r * 255)} ${Math.round(g * 255)} ${Math.round(b * 255)})`;

/** The home camera's vertical field of view, in degrees. */
const FIELD_OF_VIEW_DEG = 58;
/** How far a label's centre keeps from the top and bottom of the cell's area, in px. */
const LABEL_HALF_HEIGHT_PX = 48;

/** A length custom property of the host (the stage sets the cell's margins), in px. */
function hostLength(host: HTMLElement, name: string): number {
  return Number.parseFloat(getComputedStyle(host).getPropertyValue(name)) || 0;
}

interface FlatSlot {
  element: HTMLElement;
  spec: SlotSpec;
}

/**
 * The hub without WebGL: a flat background of grid lines and a soft accent glow. Every move is an
 * instant jump, the cell forms at once, and the corridor labels stand where the 3D view would show
 * them from the Núcleo. It has no entry effect, so `capture` declines.
 */
export class FlatScene implements TesseractScene {
  readonly focusLayer: HTMLElement;
  private current: HubTarget | null = null;
  private readonly slots = new Map<string, FlatSlot>();
  private readonly slotLayer: HTMLElement;
  private readonly stopInput: () => void;
  private readonly resizeObserver: ResizeObserver | null;

  constructor(
    private readonly host: HTMLElement,
    private readonly options: SceneOptions,
    adopted?: AdoptedParts,
  ) {
    host.classList.add('tess', 'no-webgl');
    this.slotLayer = layer('tess-css');
    this.focusLayer = adopted?.focusLayer ?? createFocusLayer();
    host.append(this.slotLayer, this.focusLayer);
    for (const [id, { element, spec }] of adopted?.slots ?? []) this.hang(id, element, spec);
    this.stopInput = listenForSteps(host, options.wheelStepPx, (delta) => options.callbacks.step(delta), () => false);
    this.resizeObserver = typeof ResizeObserver === 'function' ? new ResizeObserver(() => this.placeSlots()) : null;
    this.resizeObserver?.observe(host);
  }

  get target(): HubTarget | null {
    return this.current;
  }

  get flying(): boolean {
    return false;
  }

  setAccent(palette: ScenePalette): void {
    this.host.style.setProperty('--tess-glow', cssColour(palette.glow));
    this.host.style.setProperty('--tess-line', cssColour(palette.silver));
  }

  addSlot(id: string, spec: SlotSpec): HTMLElement {
    this.removeSlot(id);
    const element = createSlotElement(id, spec);
    this.hang(id, element, spec);
    return element;
  }

  private hang(id: string, element: HTMLElement, spec: SlotSpec): void {
    this.slotLayer.append(element);
    const slot = { element, spec };
    this.slots.set(id, slot);
    this.placeSlot(slot);
  }

  updateSlot(id: string, spec: Partial<SlotSpec>): void {
    const slot = this.slots.get(id);
    if (!slot) return;
    slot.spec = { ...slot.spec, ...spec };
    slot.element.className = `slot ${slot.spec.className}`;
    this.placeSlot(slot);
  }

  removeSlot(id: string): void {
    this.slots.get(id)?.element.remove();
    this.slots.delete(id);
  }

  go(target: HubTarget): void {
    this.current = target;
    this.focusLayer.dataset.formed = '1';
    this.placeSlots();
    queueMicrotask(() => {
      if (this.current === target) this.options.callbacks.arrived(target);
    });
  }

  startIntro(): void {
    this.focusLayer.dataset.formed = '1';
  }

  skipIntro(): void {}

  standby(): void {
    this.current = null;
    this.focusLayer.dataset.formed = '0';
    this.placeSlots();
  }

  capture(_rect: ScreenRect): boolean {
    return false;
  }

  /** The flat background has no strands to dim. */
  setArmFade(): void {}

  setVivid(vivid: boolean): void {
    this.host.classList.toggle('is-vivid', vivid);
  }

  /** Nothing here moves. */
  setMoving(): void {}

  dispose(): void {
    this.stopInput();
    this.resizeObserver?.disconnect();
    this.slotLayer.remove();
    this.focusLayer.remove();
    this.slots.clear();
    this.host.classList.remove('tess', 'no-webgl', 'is-vivid');
  }

  private placeSlots(): void {
    for (const slot of this.slots.values()) this.placeSlot(slot);
  }

  /**
   * Labels show at the Núcleo, projected as the home camera sees them but kept inside the cell's
   * area, clear of the HUD above and below it; ghosts never show flat.
   */
  private placeSlot({ element, spec }: FlatSlot): void {
    const shown = spec.role === 'label' && this.current?.kind === 'home';
    element.hidden = !shown;
    element.inert = !shown;
    if (!shown) return;
    const width = this.host.clientWidth || window.innerWidth;
    const height = this.host.clientHeight || window.innerHeight;
    const focal = height / 2 / Math.tan((FIELD_OF_VIEW_DEG * Math.PI) / 360);
    const depth = HubGeometry.cameraStandOff - spec.position[2];
    element.style.left = `${width / 2 + (spec.position[0] * focal) / depth}px`;
    const top = hostLength(this.host, '--cell-top') + LABEL_HALF_HEIGHT_PX;
    const bottom = height - hostLength(this.host, '--cell-bottom') - LABEL_HALF_HEIGHT_PX;
    const y = height / 2 - (spec.position[1] * focal) / depth;
    element.style.top = `${Math.min(Math.max(y, top), Math.max(top, bottom))}px`;
  }
}
