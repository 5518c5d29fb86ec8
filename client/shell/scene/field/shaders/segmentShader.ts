import { FIELD_COMMON, FIELD_QUIET } from './common';

export const SEGMENT_VERTEX = /* glsl */ `
${FIELD_COMMON}
attribute vec3 aA;
attribute vec3 aB;
attribute vec4 aLook;   // half width, intensity, tint, seed
attribute vec4 aMeta;   // kind, corridor, extra, snap
varying float vAcross;
varying float vAlpha;
varying float vTint;

void main() {
  float halfWidth = aLook.x;
  float seed = aLook.w;
  float kind = aMeta.x;
  vec3 a = aA;
  vec3 b = aB;
  if (aMeta.w > 0.5) { a += uSnap; b += uSnap; }
  vec3 dir = normalize(b - a);
  float glide = uSlide * (2.0 * h(91.7 * seed) - 1.0) * CELL * (kind < 1.5 ? 0.18 : 1.0);
  a += dir * glide;
  b += dir * glide;

  vec4 va = viewMatrix * vec4(a, 1.0);
  vec4 vb = viewMatrix * vec4(b, 1.0);
  float za = -va.z;
  float zb = -vb.z;
  const float NEAR = 0.12;
  if (za < NEAR && zb < NEAR) { gl_Position = DROPPED; return; }
  if (za < NEAR) { va = mix(va, vb, (NEAR - za) / (zb - za)); za = NEAR; }
  if (zb < NEAR) { vb = mix(vb, va, (NEAR - zb) / (za - zb)); zb = NEAR; }

  vec4 ca = projectionMatrix * va;
  vec4 cb = projectionMatrix * vb;
  vec2 sa = ca.xy / ca.w * 0.5 * uViewport;
  vec2 sb = cb.xy / cb.w * 0.5 * uViewport;
  vec2 along = sb - sa;
  along = length(along) < 1e-4 ? vec2(1.0, 0.0) : normalize(along);
  vec2 across = vec2(-along.y, along.x);

  bool atB = position.x > 0.5;
  float z = atB ? zb : za;
  vec3 world = atB ? b : a;
  vec4 clip = atB ? cb : ca;
  vec2 screen = atB ? sb : sa;

  float w = min(halfWidth * uPx + cocAt(z), mix(30.0, 46.0, uVivid) * uPx);
  float energy = clamp(pow(halfWidth * uPx / w, mix(0.72, 0.55, uVivid)), 0.03, 1.0);
  float fog = exp(-z * uFog);
  float nearFade = mix(mix(0.18, 1.0, smoothstep(2.0, 10.0, z)), 1.0, 0.85 * uVivid);

  float shimmer = 1.0;
  if (kind > 1.5) {
    float wave = pulseWave(world, dir, seed);
    float pulse = pow(wave, 4.0);
    shimmer = mix(0.78 + pulse * mix(0.45, 0.12, uCalm), 0.5 + 0.8 * wave * wave * wave, uVivid);
  }
  float intensity = aLook.y * shimmer;
  if (kind > 0.5) intensity *= armFade(aMeta.y) * mix(1.0, 1.4, uVivid);
  else intensity *= mix(1.0, 1.3, uVivid);
  intensity *= mix(mix(1.0, 0.88, uCalm), 1.0, uVivid);
  if (aMeta.z > 0.5) intensity *= uVivid;

  vAlpha = (intensity * revealAt(world) + 0.9 * frontAt(world)) * energy * fog * nearFade;
  vAcross = position.y * 2.4;
  vTint = aLook.z;

  vec2 offset = across * position.y * 2.4 * (w + 0.8 * uPx) + along * (atB ? 0.8 : -0.8) * w;
  screen += offset;
  gl_Position = vec4(screen / (0.5 * uViewport) * clip.w, clip.z, clip.w);
}
`;

export const SEGMENT_FRAGMENT = /* glsl */ `
${FIELD_QUIET}
uniform vec3 uSilver;
uniform vec3 uViolet;
uniform float uVivid;
varying float vAcross;
varying float vAlpha;
varying float vTint;

void main() {
  float a = vAcross;
  float glow = exp(-3.4 * a * a) + mix(0.1, 0.17, uVivid) * exp(-0.42 * a * a);
  float alpha = vAlpha * glow * (1.0 - mix(0.5, 0.22, uVivid) * quietAt(gl_FragCoord.xy));
  if (alpha < 0.0015) discard;
  gl_FragColor = vec4(mix(uSilver, uViolet, vTint), alpha);
}
`;
