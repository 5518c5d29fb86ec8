import type { HubTarget } from '../hub/hubTarget';
import type { ScenePalette } from '../theme/scenePalette';
import { createFocusLayer, createSlotElement } from './sceneLayers';
import type { AdoptedParts } from './sceneLayers';
import type { IntroKind, SceneCallbacks, ScreenRect, SlotSpec, TesseractScene } from './TesseractScene';

type Call = (scene: TesseractScene) => void;

/**
 * Stands in for the 3D scene while its code loads: it hands out the focus layer and the slot
 * elements at once, remembers every call, and replays them on the scene once `attach` gives one.
 * Until then nothing moves: a move arrives at once with its cell formed, and `capture` declines,
 * so a login goes straight in.
 */
export class DeferredScene implements TesseractScene {
  readonly focusLayer: HTMLElement;
  private readonly slots = new Map<string, { element: HTMLElement; spec: SlotSpec }>();
  private calls: Call[] = [];
  private current: HubTarget | null = null;
  private real: TesseractScene | null = null;
  private disposed = false;

  constructor(
    private readonly host: HTMLElement,
    private readonly callbacks: Pick<SceneCallbacks, 'arrived'>,
  ) {
    this.focusLayer = createFocusLayer();
    host.classList.add('tess');
    host.append(this.focusLayer);
  }

  /** The parts already handed out, for the scene that takes over. */
  get parts(): AdoptedParts {
    return { focusLayer: this.focusLayer, slots: this.slots };
  }

  get isDisposed(): boolean {
    return this.disposed;
  }

  /** Hands every remembered call to `scene`, which serves all later ones. */
  attach(scene: TesseractScene): void {
    this.real = scene;
    for (const call of this.calls) call(scene);
    this.calls = [];
  }

  get target(): HubTarget | null {
    return this.real ? this.real.target : this.current;
  }

  get flying(): boolean {
    return this.real?.flying ?? false;
  }

  private forward(call: Call): void {
    if (this.real) call(this.real);
    else this.calls.push(call);
  }

  setAccent(palette: ScenePalette): void {
    this.forward((scene) => scene.setAccent(palette));
  }

  addSlot(id: string, spec: SlotSpec): HTMLElement {
    if (this.real) return this.real.addSlot(id, spec);
    const element = createSlotElement(id, spec);
    this.slots.set(id, { element, spec });
    return element;
  }

  updateSlot(id: string, spec: Partial<SlotSpec>): void {
    const slot = this.slots.get(id);
    if (!this.real && slot) slot.spec = { ...slot.spec, ...spec };
    else this.real?.updateSlot(id, spec);
  }

  removeSlot(id: string): void {
    if (this.real) this.real.removeSlot(id);
    else this.slots.delete(id);
  }

  go(target: HubTarget, instant?: boolean): void {
    this.current = target;
    this.forward((scene) => scene.go(target, instant));
    if (this.real) return;
    this.focusLayer.dataset.formed = '1';
    queueMicrotask(() => {
      if (!this.real && !this.disposed && this.current === target) this.callbacks.arrived(target);
    });
  }

  startIntro(kind: IntroKind): void {
    this.forward((scene) => scene.startIntro(kind));
  }

  skipIntro(): void {
    this.real?.skipIntro();
  }

  standby(): void {
    this.current = null;
    this.focusLayer.dataset.formed = '0';
    this.forward((scene) => scene.standby());
  }

  capture(rect: ScreenRect): boolean {
    return this.real?.capture(rect) ?? false;
  }

  setArmFade(levels: readonly number[]): void {
    this.forward((scene) => scene.setArmFade(levels));
  }

  setVivid(vivid: boolean): void {
    this.forward((scene) => scene.setVivid(vivid));
  }

  setMoving(moving: boolean): void {
    this.forward((scene) => scene.setMoving(moving));
  }

  dispose(): void {
    this.disposed = true;
    this.real?.dispose();
    this.calls = [];
    this.focusLayer.remove();
    this.host.classList.remove('tess');
  }
}
