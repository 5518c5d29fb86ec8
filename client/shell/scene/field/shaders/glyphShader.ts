import { FIELD_COMMON, FIELD_QUIET } from './common';

export const GLYPH_VERTEX = /* glsl */ `
${FIELD_COMMON}
attribute vec3 aPosition;
attribute vec3 aDirection;
attribute vec4 aLook;   // world size, intensity, tint, strand seed
attribute vec4 aMeta;   // glyph seed, corridor, extra, snap
varying vec2 vUv;
varying float vAlpha;
varying float vBlur;
varying float vIndex;
varying vec3 vColour;

void main() {
  float strandSeed = aLook.w;
  float glyphSeed = aMeta.x;
  vec3 p = aPosition + (aMeta.w > 0.5 ? uSnap : vec3(0.0));
  p += aDirection * uSlide * (2.0 * h(91.7 * strandSeed) - 1.0) * CELL;
  vec4 view = viewMatrix * vec4(p, 1.0);
  float z = -view.z;
  if (z < 0.4) { gl_Position = DROPPED; return; }
  vec4 clip = projectionMatrix * view;
  vec2 screen = clip.xy / clip.w * 0.5 * uViewport;
  float focal = projectionMatrix[1][1] * 0.5 * uViewport.y;
  float sharp = aLook.x * focal / z;
  float size = sharp + cocAt(z);
  float energy = clamp(sharp / size, 0.05, 1.0);
  vBlur = size / max(sharp, 1e-3);

  float rate = 0.5 + 1.8 * h(3.1 * glyphSeed);
  float changes = h(7.3 * glyphSeed) >= 0.68 ? floor(uTime * rate) : 0.0;
  vIndex = floor(h(53.1 * glyphSeed + changes) * 62.0);

  float pulse = pow(pulseWave(p, aDirection, strandSeed), 4.0);
  float base = mix(0.3, 0.42, uVivid);
  float extra = aMeta.z > 0.5 ? uVivid : 1.0;
  vAlpha = aLook.y * 2.2 * (base + (1.0 - base) * pulse) * armFade(aMeta.y) * extra * exp(-z * uFog) * energy
    * revealAt(p) * mix(0.8, 1.2, uVivid) * (1.0 - 0.45 * uCalm) * smoothstep(1.5, 5.0, z);
  vColour = mix(mix(uSilver, uViolet, aLook.z), uWhite, 0.45 * pulse);
  vUv = position.xy * 0.5 + 0.5;
  screen += position.xy * 0.5 * size;
  gl_Position = vec4(screen / (0.5 * uViewport) * clip.w, clip.z, clip.w);
}
`;

export const GLYPH_FRAGMENT = /* glsl */ `
${FIELD_QUIET}
uniform sampler2D uAtlas;
uniform float uVivid;
varying vec2 vUv;
varying float vAlpha;
varying float vBlur;
varying float vIndex;
varying vec3 vColour;

void main() {
  vec2 cell = vec2(mod(vIndex, 8.0), floor(vIndex / 8.0));
  vec2 uv = (cell + vec2(vUv.x, 1.0 - vUv.y)) / 8.0;
  // Defocused glyphs read from blurrier mip levels.
  float ink = textureGrad(uAtlas, uv, dFdx(vUv) / 8.0 * vBlur, dFdy(vUv) / 8.0 * vBlur).r;
  float alpha = vAlpha * ink * (1.0 - mix(0.6, 0.3, uVivid) * quietAt(gl_FragCoord.xy));
  if (alpha < 0.002) discard;
  gl_FragColor = vec4(vColour, alpha);
}
`;
