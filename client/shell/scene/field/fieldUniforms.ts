import { Color, Matrix4, Vector2, Vector3, Vector4 } from 'three';
import type { Texture } from 'three';

/** The uniforms the three field shaders share; the scene changes only these after the build. */
export function createFieldUniforms(atlas: Texture) {
  return {
    uViewport: { value: new Vector2(1, 1) },
    uPx: { value: 1 },
    uTime: { value: 0 },
    uFocus: { value: 12 },
    uAperture: { value: 5 },
    uFog: { value: 0.021 },
    uReveal: { value: 1000 },
    uSnap: { value: new Vector3() },
    uSlide: { value: 0 },
    uArmFade: { value: [1, 1, 1, 1, 1, 1] },
    uCalm: { value: 0 },
    uVivid: { value: 0 },
    uMask: { value: new Vector4() },
    uMaskOn: { value: 0 },
    uPrevViewProjection: { value: new Matrix4() },
    uStreak: { value: 0 },
    uSilver: { value: new Color(0xc9cdde) },
    uViolet: { value: new Color(0x6b6bff) },
    uWhite: { value: new Color(0xf4f5fb) },
    uAtlas: { value: atlas },
  };
}

export type FieldUniforms = ReturnType<typeof createFieldUniforms>;

export function createBackdropUniforms() {
  return {
    uDeep: { value: new Color(0.012, 0.016, 0.02) },
    uGlow: { value: new Color(0.05, 0.2, 0.24) },
    uCentre: { value: new Vector2(0.5, 0.5) },
    uAspect: { value: 1 },
  };
}

export type BackdropUniforms = ReturnType<typeof createBackdropUniforms>;
