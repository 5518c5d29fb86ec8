import type { PerspectiveCamera, Scene } from 'three';
import { Vector3 } from 'three';
import { CSS3DObject } from 'three/examples/jsm/renderers/CSS3DRenderer.js';
import { HubGeometry } from '../../hub/geometry';
import { easeToward } from '../motion/easing';
import { panelScale, shownOpacity, slotBlurPx, SlotTiming, wantedSlotAlpha } from '../slots/slotLevels';
import type { SceneView } from '../slots/slotLevels';
import type { SlotSpec } from '../TesseractScene';

interface Panel {
  id: string;
  element: HTMLElement;
  object: CSS3DObject;
  spec: SlotSpec;
  alpha: number;
  shownOpacity: number;
  blur: number;
  formed: boolean;
  interactive: boolean;
}

const INTERACTIVE_ALPHA = 0.5;

/** The slots hung in the corridors as CSS 3D panels, faded and blurred by where the camera is. */
export class SlotPanels {
  private readonly panels = new Map<string, Panel>();
  private scale = 1;
  private readonly toSlot = new Vector3();
  private readonly forward = new Vector3();

  constructor(private readonly scene: Scene) {}

  add(id: string, element: HTMLElement, spec: SlotSpec): void {
    const object = new CSS3DObject(element);
    const panel: Panel = { id, element, object, spec, alpha: 0, shownOpacity: -1, blur: -1, formed: false, interactive: false };
    element.style.opacity = '0';
    this.place(panel);
    this.panels.set(id, panel);
    this.scene.add(object);
  }

  update(id: string, spec: Partial<SlotSpec>): void {
    const panel = this.panels.get(id);
    if (!panel) return;
    panel.spec = { ...panel.spec, ...spec };
    panel.element.className = `slot ${panel.spec.className}`;
    this.place(panel);
  }

  remove(id: string): void {
    const panel = this.panels.get(id);
    if (!panel) return;
    this.scene.remove(panel.object);
    panel.element.remove();
    this.panels.delete(id);
  }

  setFormed(id: string, formed: boolean): void {
    const panel = this.panels.get(id);
    if (!panel) return;
    panel.formed = formed;
    panel.element.dataset.formed = formed ? '1' : '0';
  }

  /** One CSS px is one screen px at the stand-off, whatever the window's height. */
  rescale(camera: PerspectiveCamera, viewportHeight: number): void {
    this.scale = panelScale(camera.projectionMatrix.elements[5], viewportHeight, HubGeometry.cameraStandOff);
    for (const panel of this.panels.values()) panel.object.scale.setScalar(this.scale);
  }

  /** Eases each slot's alpha and writes its opacity, blur and inertness when they changed. */
  updateAll(camera: PerspectiveCamera, dt: number, moving: boolean, view: SceneView): void {
    this.forward.set(0, 0, -1).applyQuaternion(camera.quaternion);
    for (const panel of this.panels.values()) {
      const slotView = { id: panel.id, role: panel.spec.role, arm: panel.spec.arm, index: panel.spec.index };
      panel.alpha = easeToward(panel.alpha, wantedSlotAlpha(slotView, view), dt, SlotTiming.alphaRate, moving);
      const depth = this.toSlot.copy(panel.object.position).sub(camera.position).dot(this.forward);
      const opacity = shownOpacity(panel.alpha, depth);
      const visible = opacity > SlotTiming.hiddenBelow;
      panel.object.visible = visible;
      if (Math.abs(opacity - panel.shownOpacity) > SlotTiming.opacityStep) {
        panel.shownOpacity = opacity;
        panel.element.style.opacity = opacity > SlotTiming.opaqueAbove ? '' : opacity.toFixed(3);
      }
      const sharp = panel.id === view.target?.slot || panel.spec.role === 'label';
      const blur = visible ? slotBlurPx(depth, sharp) : 0;
      if (blur !== panel.blur) {
        panel.blur = blur;
        panel.element.style.filter = blur > 0 ? `blur(${blur}px)` : '';
      }
      const interactive =
        panel.spec.role === 'label' && view.target?.kind === 'home' && panel.alpha > INTERACTIVE_ALPHA && !view.flying;
      if (interactive !== panel.interactive) {
        panel.interactive = interactive;
        panel.element.inert = !interactive;
      }
    }
  }

  dispose(): void {
    for (const id of [...this.panels.keys()]) this.remove(id);
  }

  private place(panel: Panel): void {
    panel.object.position.set(...panel.spec.position);
    panel.object.quaternion.set(...panel.spec.quaternion);
    panel.object.scale.setScalar(this.scale);
  }
}
