import type { SlotSpec } from './TesseractScene';

export function layer(className: string): HTMLDivElement {
  const element = document.createElement('div');
  element.className = className;
  return element;
}

/** The layer the stage renders the current cell into; it starts unformed. */
export function createFocusLayer(): HTMLDivElement {
  const focus = layer('tess-focus');
  focus.dataset.formed = '0';
  return focus;
}

/** A slot's element: inert and unformed until the scene shows it. */
export function createSlotElement(id: string, spec: SlotSpec): HTMLDivElement {
  const element = layer(`slot ${spec.className}`);
  element.dataset.slot = id;
  element.dataset.formed = '0';
  element.inert = true;
  return element;
}

/** The parts a scene takes over when it replaces a stand-in that already handed them out. */
export interface AdoptedParts {
  focusLayer: HTMLElement;
  slots: ReadonlyMap<string, { element: HTMLElement; spec: SlotSpec }>;
}
