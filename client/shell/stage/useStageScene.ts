import { useEffect, useRef, useState } from 'react';
import type { RefObject } from 'react';
import { createScene } from '../scene/createScene';
import type { SceneCallbacks, TesseractScene } from '../scene/TesseractScene';
import { CORRIDOR_DENSITY } from '../hub/corridors';

/** Wheel travel for one shelf step, in px. */
const WHEEL_STEP_PX = 180;

/** The hub's scene on the host element, made once on mount and released on unmount; it calls the latest callbacks. */
export function useStageScene(host: RefObject<HTMLElement | null>, callbacks: SceneCallbacks): TesseractScene | null {
  const [scene, setScene] = useState<TesseractScene | null>(null);
  const latest = useRef(callbacks);
  useEffect(() => {
    latest.current = callbacks;
  });
  useEffect(() => {
    if (!host.current) return;
    const created = createScene(host.current, {
      density: CORRIDOR_DENSITY,
      wheelStepPx: WHEEL_STEP_PX,
      callbacks: {
        arrived: (target) => latest.current.arrived(target),
        step: (delta) => latest.current.step(delta),
        entered: () => latest.current.entered(),
      },
    });
    setScene(created);
    return () => {
      created.dispose();
      setScene(null);
    };
  }, [host]);
  return scene;
}
