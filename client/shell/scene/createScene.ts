import { DeferredScene } from './DeferredScene';
import { FlatScene } from './FlatScene';
import type { SceneOptions, TesseractScene } from './TesseractScene';
import { webglAvailable } from './webglSupport';

/** Waits for the frame after the next paint, so the first screen never waits for the 3D code. */
const afterFirstPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/**
 * The hub's view on `host`: the 3D scene, whose code loads as its own chunk after the first paint,
 * or the flat form when the browser has no WebGL or the 3D scene cannot start.
 */
export function createScene(host: HTMLElement, options: SceneOptions): TesseractScene {
  if (!webglAvailable()) return new FlatScene(host, options);
  const deferred = new DeferredScene(host, options.callbacks);
  void afterFirstPaint()
    .then(() => import('./gl/GlScene'))
    .then(({ GlScene }) => {
      if (deferred.isDisposed) return;
      let scene: TesseractScene;
      try {
        scene = new GlScene(host, options, deferred.parts);
      } catch {
        scene = new FlatScene(host, options, deferred.parts);
      }
      deferred.attach(scene);
    })
    .catch(() => {
      if (!deferred.isDisposed) deferred.attach(new FlatScene(host, options, deferred.parts));
    });
  return deferred;
}
