import {
  BufferAttribute, BufferGeometry, Color, LinearFilter, LinearMipmapLinearFilter, Mesh, OrthographicCamera, Scene,
  ShaderMaterial, Vector2, Vector4, WebGLRenderTarget,
} from 'three';
import type { Camera, Object3D, Texture, WebGLRenderer } from 'three';
import type { ScenePalette } from '../../theme/scenePalette';
import type { ScreenRect } from '../TesseractScene';
import { CODE_FRAGMENT, CODE_VERTEX } from './codeShader';
import type { DivePost } from './diveTimeline';

/** What the dive hands the effect each frame. */
export interface CodeFrame extends Omit<DivePost, 'vanishAtHub'> {
  vanish: [number, number];
  flow: number;
  depth: number;
  /** Real seconds since the dive began. */
  clock: number;
  /** The login panel in CSS px while it is being read, else null. */
  panel: ScreenRect | null;
  pixelRatio: number;
  viewportHeight: number;
}

const CELL_PX = 16;
const COMPACT_CELL_PX = 13;

/**
 * The dive's code effect: the scene is drawn into an offscreen target and then through one
 * full-screen pass that turns it into characters, rain, the read login panel and a tunnel of code.
 */
export class CodePostEffect {
  private target: WebGLRenderTarget | null = null;
  private readonly uniforms = {
    uScene: { value: null as Texture | null },
    uAtlas: { value: null as Texture | null },
    uResolution: { value: new Vector2(1, 1) },
    uVanish: { value: new Vector2(0.5, 0.5) },
    uCell: { value: CELL_PX },
    uClock: { value: 0 },
    uFlow: { value: 0 },
    uRain: { value: 0 },
    uCode: { value: 1 },
    uFront: { value: 0 },
    uZoom: { value: 1 },
    uTunnel: { value: 0 },
    uOpening: { value: 0 },
    uDepth: { value: 0 },
    uDecode: { value: -1 },
    uScramble: { value: 0 },
    uGain: { value: 4.5 },
    uSilver: { value: new Color(0.79, 0.8, 0.87) },
    uViolet: { value: new Color(0.42, 0.42, 1) },
    uWhite: { value: new Color(0.96, 0.96, 0.99) },
    uPanel: { value: new Vector4() },
    uPanelTime: { value: -1 },
  };
  private readonly material: ShaderMaterial;
  private readonly quad: Mesh;
  private readonly passScene = new Scene();
  private readonly passCamera = new OrthographicCamera(-1, 1, 1, -1, 0, 1);
  private readonly size = new Vector2();

  constructor(
    private readonly renderer: WebGLRenderer,
    atlas: Texture,
    private readonly compact: boolean,
  ) {
    this.uniforms.uAtlas.value = atlas;
    this.material = new ShaderMaterial({
      vertexShader: CODE_VERTEX, fragmentShader: CODE_FRAGMENT, uniforms: this.uniforms, depthTest: false, depthWrite: false,
    });
    const geometry = new BufferGeometry();
    geometry.setAttribute('position', new BufferAttribute(new Float32Array([-1, -1, 0, 3, -1, 0, -1, 3, 0]), 3));
    this.quad = new Mesh(geometry, this.material);
    this.quad.frustumCulled = false;
    this.passScene.add(this.quad);
  }

  setPalette(palette: ScenePalette): void {
    this.uniforms.uSilver.value.setRGB(...palette.silver);
    this.uniforms.uViolet.value.setRGB(...palette.accent);
    this.uniforms.uWhite.value.setRGB(...palette.bright);
  }

  render(scene: Object3D, camera: Camera, frame: CodeFrame): void {
    this.renderer.getDrawingBufferSize(this.size);
    const target = this.targetOfSize(this.size.x, this.size.y);
    this.renderer.setRenderTarget(target);
    this.renderer.render(scene, camera);
    this.renderer.setRenderTarget(null);

    const u = this.uniforms;
    const pr = frame.pixelRatio;
    u.uScene.value = target.texture;
    u.uResolution.value.copy(this.size);
    u.uVanish.value.set(...frame.vanish);
    u.uCell.value = Math.round((this.compact ? COMPACT_CELL_PX : CELL_PX) * pr);
    u.uClock.value = frame.clock;
    u.uFlow.value = frame.flow;
    u.uRain.value = frame.rain;
    u.uFront.value = frame.front;
    u.uZoom.value = frame.zoom;
    u.uTunnel.value = frame.tunnel;
    u.uOpening.value = frame.opening;
    u.uDepth.value = frame.depth;
    u.uDecode.value = frame.decode;
    u.uScramble.value = frame.scramble;
    if (frame.panel) {
      const { left, top, width, height } = frame.panel;
      u.uPanel.value.set(left * pr, (frame.viewportHeight - top - height) * pr, (left + width) * pr, (frame.viewportHeight - top) * pr);
      u.uPanelTime.value = frame.clock;
    } else {
      u.uPanelTime.value = -1;
    }
    this.renderer.render(this.passScene, this.passCamera);
  }

  /** Drops the offscreen target once the dive is over. */
  /**
   * Compiles ahead, in the background where the driver can, the effect's shader and the variants
   * of the scene's shaders that draw into its target, so the first frame of a dive does not wait
   * for them. A failure here shows again, and is reported, when the dive first renders.
   */
  prepare(scene: Object3D, camera: Camera): void {
    this.renderer.getDrawingBufferSize(this.size);
    this.renderer.setRenderTarget(this.targetOfSize(this.size.x, this.size.y));
    const sceneShaders = this.renderer.compileAsync(scene, camera);
    this.renderer.setRenderTarget(null);
    Promise.all([sceneShaders, this.renderer.compileAsync(this.passScene, this.passCamera)]).catch(() => undefined);
  }

  release(): void {
    this.target?.dispose();
    this.target = null;
  }

  dispose(): void {
    this.release();
    this.quad.geometry.dispose();
    this.material.dispose();
  }

  private targetOfSize(width: number, height: number): WebGLRenderTarget {
    if (this.target && this.target.width === width && this.target.height === height) return this.target;
    this.target?.dispose();
    this.target = new WebGLRenderTarget(width, height, {
      depthBuffer: false,
      generateMipmaps: true,
      minFilter: LinearMipmapLinearFilter,
      magFilter: LinearFilter,
    });
    return this.target;
  }
}
