import { useEffect, useState } from 'react';
import type { SlotSpec, TesseractScene } from '../../scene/TesseractScene';

/** Hangs a slot in the scene for as long as the view lives, answering the element for its content. */
export function useSlot(scene: TesseractScene, id: string, spec: SlotSpec): HTMLElement | null {
  const [element, setElement] = useState<HTMLElement | null>(null);
  const specKey = JSON.stringify(spec);
  useEffect(() => {
    setElement(scene.addSlot(id, JSON.parse(specKey) as SlotSpec));
    return () => scene.removeSlot(id);
  }, [scene, id, specKey]);
  return element;
}
