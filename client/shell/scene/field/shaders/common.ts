/** Uniforms and helpers shared by the segment, dot and glyph shaders. */
export const FIELD_COMMON = /* glsl */ `
uniform vec2 uViewport;
uniform float uPx;
uniform float uTime;
uniform float uFocus;
uniform float uAperture;
uniform float uFog;
uniform float uReveal;
uniform vec3 uSnap;
uniform float uSlide;
uniform float uArmFade[6];
uniform float uCalm;
uniform float uVivid;
uniform vec4 uMask;
uniform float uMaskOn;
uniform mat4 uPrevViewProjection;
uniform float uStreak;
uniform vec3 uSilver;
uniform vec3 uViolet;
uniform vec3 uWhite;

const float CELL = 10.0;
const float TAU = 6.28318530718;

float h(float x) { return fract(sin(x) * 43758.5453123); }

float revealAt(vec3 p) {
  float r = length(p);
  return 1.0 - smoothstep(uReveal - 14.0, uReveal + 0.5, r);
}

// A bright shell at the reveal front while the field is being revealed.
float frontAt(vec3 p) {
  if (uReveal < 0.5 || uReveal >= 380.0) return 0.0;
  float x = (length(p) - uReveal) / 2.6;
  return exp(-x * x);
}

// Circle of confusion in drawing-buffer px for a point at view depth z.
float cocAt(float z) { return uAperture * abs(z - uFocus) / z * uPx; }

float armFade(float corridor) {
  int index = int(corridor + 0.5);
  return index >= 0 && index < 6 ? uArmFade[index] : 1.0;
}

float pulseWave(vec3 p, vec3 dir, float seed) {
  float speed = mix((0.25 + 0.45 * h(seed)) * (1.0 - 0.6 * uCalm), 0.5 + 0.9 * h(seed), uVivid);
  return 0.5 + 0.5 * sin(0.42 * dot(p, dir) - uTime * speed + TAU * seed);
}

// Points off-screen or behind the camera are moved out of the clip volume.
const vec4 DROPPED = vec4(2.0, 2.0, 2.0, 1.0);
`;

/** Fragment helper: how much a pixel sits over the focused panel (1 over it, 0 about 110 px away). */
export const FIELD_QUIET = /* glsl */ `
uniform vec4 uMask;
uniform float uMaskOn;
uniform float uPx;

float quietAt(vec2 pixel) {
  vec2 centre = 0.5 * (uMask.xy + uMask.zw);
  vec2 half_ = 0.5 * (uMask.zw - uMask.xy);
  vec2 q = abs(pixel - centre) - half_;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
  return (1.0 - smoothstep(-40.0 * uPx, 110.0 * uPx, d)) * uMaskOn;
}
`;
