import { FlatScene } from './FlatScene';
import type { SceneOptions, TesseractScene } from './TesseractScene';

/** The hub's view on `host`. Only the flat form exists so far; it is also the form without WebGL. */
export function createScene(host: HTMLElement, options: SceneOptions): TesseractScene {
  return new FlatScene(host, options);
}
