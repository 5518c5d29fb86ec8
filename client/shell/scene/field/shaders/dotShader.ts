import { FIELD_COMMON, FIELD_QUIET } from './common';

export const DOT_VERTEX = /* glsl */ `
${FIELD_COMMON}
attribute vec3 aPosition;
attribute vec4 aLook;   // size px, intensity, tint, seed
attribute float aSnap;
varying vec2 vLocal;
varying float vStretch;
varying float vAlpha;
varying float vTint;
varying float vSoft;

void main() {
  vec3 p = aPosition + (aSnap > 0.5 ? uSnap : vec3(0.0));
  vec4 view = viewMatrix * vec4(p, 1.0);
  float z = -view.z;
  if (z < 0.3) { gl_Position = DROPPED; return; }
  vec4 clip = projectionMatrix * view;
  vec2 screen = clip.xy / clip.w * 0.5 * uViewport;
  vec4 before = uPrevViewProjection * vec4(p, 1.0);
  vec2 moved = before.w > 0.0 ? screen - before.xy / before.w * 0.5 * uViewport : vec2(0.0);
  moved *= uStreak;
  float streak = min(length(moved), 260.0 * uPx);

  float s0 = aLook.x * uPx;
  float c = 1.7 * cocAt(z);
  float size = s0 + min(c, 64.0 * uPx);
  float energy = clamp(s0 * s0 / (size * size), 0.015, 1.0) / (1.0 + streak / max(size, 1.0) * 0.6);
  float fog = exp(-z * uFog);
  float k = mix(0.08, 0.25, uVivid);
  float twinkle = 1.0 + k * sin(uTime * (0.4 + 0.6 * h(aLook.w) + 0.5 * uVivid) + 40.0 * aLook.w) - k;
  vAlpha = aLook.y * energy * fog * twinkle * mix(mix(1.0, 0.8, uCalm), 1.5, uVivid)
    * mix(smoothstep(1.0, 6.0, z), 1.0, uVivid) * (revealAt(p) + frontAt(p));
  vSoft = clamp(c / (s0 + 1.0) * 0.25, 0.0, 1.0);
  vTint = aLook.z;

  vec2 along = streak > 0.5 ? normalize(moved) : vec2(1.0, 0.0);
  vec2 across = vec2(-along.y, along.x);
  float half_ = 0.5 * size;
  // The quad covers the dot and the trail behind it; vLocal is in units of the dot's half size.
  vec2 corner = position.xy;
  float alongPx = corner.x * (half_ + 0.5 * streak) - 0.5 * streak;
  vLocal = vec2(alongPx, corner.y * half_) / half_;
  vStretch = streak / half_;
  screen += along * alongPx + across * corner.y * half_;
  gl_Position = vec4(screen / (0.5 * uViewport) * clip.w, clip.z, clip.w);
}
`;

export const DOT_FRAGMENT = /* glsl */ `
${FIELD_QUIET}
uniform vec3 uSilver;
uniform vec3 uViolet;
uniform vec3 uWhite;
uniform float uVivid;
varying vec2 vLocal;
varying float vStretch;
varying float vAlpha;
varying float vTint;
varying float vSoft;

float roundedSquare(vec2 p, float halfSize, float radius) {
  vec2 q = abs(p) - vec2(halfSize - radius);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  // Along the trail the shape is the dot swept backwards.
  vec2 p = vec2(vLocal.x - clamp(vLocal.x, -vStretch, 0.0), vLocal.y);
  float d = roundedSquare(p, 0.86, 0.12);
  float edge = 0.06 + 0.1 * vSoft;
  float shape = 1.0 - smoothstep(-edge, edge, d);
  float bokeh = 0.72 + 0.5 * smoothstep(-0.32, -0.02, d);
  shape *= mix(1.0, bokeh, vSoft);
  float alpha = vAlpha * shape * (1.0 - mix(0.55, 0.22, uVivid) * quietAt(gl_FragCoord.xy));
  if (alpha < 0.002) discard;
  gl_FragColor = vec4(mix(mix(uWhite, uSilver, 0.35), uViolet, vTint), alpha);
}
`;
