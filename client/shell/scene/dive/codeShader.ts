export const CODE_VERTEX = /* glsl */ `
void main() {
  gl_Position = vec4(position.xy, 0.0, 1.0);
}
`;

export const CODE_FRAGMENT = /* glsl */ `
uniform sampler2D uScene;
uniform sampler2D uAtlas;
uniform vec2 uResolution;
uniform vec2 uVanish;
uniform float uCell;
uniform float uClock;
uniform float uFlow;
uniform float uRain;
uniform float uCode;
uniform float uFront;
uniform float uZoom;
uniform float uTunnel;
uniform float uOpening;
uniform float uDepth;
uniform float uDecode;
uniform float uScramble;
uniform float uGain;
uniform vec3 uSilver;
uniform vec3 uViolet;
uniform vec3 uWhite;
uniform vec4 uPanel;
uniform float uPanelTime;

const float CHARACTERS = 62.0;
const float SMALL_TESSERA = 62.0;
const float LARGE_TESSERA = 63.0;
const float TAU = 6.28318530718;

float h(float n) { return fract(sin(12.9898 * n + 4.1414) * 43758.5453); }
float h2(vec2 v) { return fract(sin(dot(v, vec2(12.9898, 78.233))) * 43758.5453); }

// Ink of character index at cell-local coordinates (y up).
float glyph(float index, vec2 local) {
  vec2 cell = vec2(mod(index, 8.0), floor(index / 8.0));
  vec2 inset = clamp(local, 0.04, 0.96);
  return texture(uAtlas, (cell + vec2(inset.x, 1.0 - inset.y)) / 8.0).r;
}

// How many rows the first front of a column has run since the login.
float run(float column, float seed) {
  return (uFlow - 0.55 * h(7.137 * column + 1.91 * seed)) * (7.0 + 16.0 * h(1.731 * column + seed));
}

vec3 rain(vec2 px, float cell, float seed, float amount, float weight) {
  if (amount <= 0.0) return vec3(0.0);
  float column = floor(px.x / cell);
  if (h(3.917 * column + 4.37 * seed) > amount) return vec3(0.0);
  float fromTop = (uResolution.y - px.y) / cell;
  float row = floor(fromTop);
  float rows = ceil(uResolution.y / cell);
  float trail = 6.0 + 20.0 * h(7.137 * column + 1.91 * seed);
  float period = rows + trail + 6.0 + 24.0 * h(5.3 * column + 2.2 * seed);
  float head = floor(mod(run(column, seed), period));
  float behind = head - row;
  if (behind < 0.0 || behind > trail) return vec3(0.0);
  vec2 id = vec2(column, row) + seed;
  float character = floor(h2(id) * CHARACTERS);
  if (h2(id * 1.7) < 0.22) character = floor(h2(id + floor(uClock * (3.0 + 9.0 * h2(id * 2.3)))) * CHARACTERS);
  vec2 local = vec2(fract(px.x / cell), 1.0 - fract(fromTop));
  float brightness = pow(1.0 - behind / trail, 1.5);
  vec3 colour = mix(0.8 * uViolet, uSilver, brightness * brightness) * brightness;
  if (behind < 1.0) {
    colour += 0.9 * uWhite;
    if (h(9.31 * column + seed) < 0.4 * amount) character = SMALL_TESSERA;
  }
  return colour * glyph(character, local) * weight;
}

// The login panel: a reading line sweeps it, then its rows fall apart into code.
vec3 panelCode(vec2 px) {
  if (uPanelTime < 0.0) return vec3(0.0);
  if (px.x < uPanel.x || px.x > uPanel.z) return vec3(0.0);
  float top = uPanel.w;
  float height = max(uPanel.w - uPanel.y, 1.0);
  vec3 colour = vec3(0.0);
  float lineY = top - height * clamp(uPanelTime / 0.7, 0.0, 1.0);
  if (uPanelTime < 0.76) {
    float dy = px.y - lineY;
    float side = smoothstep(0.0, 40.0, px.x - uPanel.x) * smoothstep(0.0, 40.0, uPanel.z - px.x);
    float core = exp(-dy * dy / (0.02 * uCell * uCell));
    float glow = dy > 0.0 ? exp(-dy / (0.9 * uCell)) * 0.45 : 0.0;
    colour += (uWhite * core + uViolet * glow) * side;
  }
  float column = floor((px.x - uPanel.x) / uCell);
  float gravity = (2400.0 + 3000.0 * h(4.1 * column + 3.0)) * uResolution.y / 900.0;
  float sourceY = px.y;
  float since = -1.0;
  for (int i = 0; i < 3; i++) {
    float rowCentre = top - (floor((top - sourceY) / uCell) + 0.5) * uCell;
    since = uPanelTime - ((top - rowCentre) / height * 0.7 + 0.06);
    float fall = since > 0.0 ? 0.5 * gravity * since * since : 0.0;
    sourceY = px.y + fall;
  }
  if (since <= 0.0 || sourceY > top || sourceY < uPanel.y) return colour;
  vec2 id = vec2(column, floor((top - sourceY) / uCell));
  if (h2(id + 0.5) < 0.38) return colour;
  float character = floor(h2(id + floor(uPanelTime * 18.0)) * CHARACTERS);
  vec2 local = vec2(fract((px.x - uPanel.x) / uCell), 1.0 - fract((top - sourceY) / uCell));
  float glow = exp(-2.4 * since) * (0.55 + 0.45 * h2(id * 3.1));
  vec3 tint = mix(uViolet, uWhite, exp(-6.0 * since));
  return colour + tint * glow * glyph(character, local) * 1.15;
}

vec3 tunnel(vec2 px) {
  vec2 offset = px - uVanish * uResolution;
  float d = length(offset) / uResolution.y;
  float angle = atan(offset.y, offset.x) / TAU + 0.5;
  float columns = 84.0;
  float column = floor(angle * columns);
  float w = 0.42 * columns / TAU / max(d, 1e-3) + uDepth * (0.55 + 0.9 * h(3.17 * column + 7.0));
  float segment = floor(w / 30.0);
  float along = mod(w, 30.0);
  float lit = 5.0 + 18.0 * h(11.3 * column + 5.71 * segment);
  vec2 local = vec2(fract(angle * columns), fract(w));
  float character = floor(h2(vec2(column, floor(w))) * CHARACTERS);
  float ink = glyph(character, local);
  vec3 colour = uSilver * 0.08 * ink;
  if (h(2.7 * column + 1.3) >= 0.16 && along < lit) {
    float b = 1.0 - along / lit;
    colour += (mix(uViolet, uSilver, b) * b + (along < 1.0 ? uWhite : vec3(0.0))) * ink;
  }
  colour *= smoothstep(0.02, 0.32, d);
  colour += uViolet * exp(-40.0 * d * d) * 0.35;
  return colour;
}

void main() {
  vec2 px = gl_FragCoord.xy;
  vec2 uv = px / uResolution;
  vec2 sampleUv = uVanish + (uv - uVanish) / uZoom;
  vec3 scene = texture(uScene, sampleUv).rgb;

  vec2 cellId = floor(px / uCell);
  vec2 local = fract(px / uCell);
  vec2 cellUv = (cellId + 0.5) * uCell / uResolution;
  vec3 average = textureLod(uScene, uVanish + (cellUv - uVanish) / uZoom, log2(uCell) - 0.5).rgb;
  float rowFromTop = floor((uResolution.y - px.y) / uCell);
  float converted = max(clamp(run(cellId.x, 0.0) - rowFromTop, 0.0, 1.0), uFront) * uCode;

  float fromVanish = length((cellUv - uVanish) * vec2(uResolution.x / uResolution.y, 1.0));
  float compileAt = 0.04 + 0.62 * clamp(fromVanish / 0.95, 0.0, 1.0) + 0.22 * h2(0.71 * cellId);
  float decoded = uDecode < 0.0 ? 0.0 : smoothstep(compileAt, compileAt + 0.07, uDecode);
  float k = converted * (1.0 - decoded);

  vec3 code = vec3(0.0);
  float v = clamp((dot(average, vec3(0.3, 0.45, 0.25)) - 0.03) * uGain, 0.0, 1.0);
  if (v >= 0.02 && h2(0.37 * cellId) <= 0.3 + 0.7 * v) {
    float character = floor(pow(v, 0.8) * 61.0);
    if (h2(cellId + floor(8.0 * uClock + 8.0 * h2(1.7 * cellId))) >= 1.0 - uScramble) {
      character = floor(h2(cellId * 1.31 + floor(8.0 * uClock)) * CHARACTERS);
    }
    vec3 hue = average / max(max(average.r, max(average.g, average.b)), 1e-3);
    code = mix(0.85 * uViolet, mix(uSilver, hue, 0.4), v) * (0.14 + 0.9 * v) * glyph(character, local);
  }
  vec3 colour = scene * (1.0 - k * mix(0.4, 0.82, uFront)) + code * k;

  if (uDecode >= 0.0) {
    float x = (uDecode - compileAt - 0.02) / 0.035;
    colour += mix(uViolet, uWhite, 0.6) * 0.75 * exp(-x * x) * glyph(LARGE_TESSERA, local);
  }
  colour += rain(px, uCell, 0.0, 0.62 * uRain, 1.0) + rain(px, uCell * 0.64, 17.0, 0.5 * uRain, 0.42);
  colour += panelCode(px);

  if (uTunnel > 0.0) {
    float d = length((px - uVanish * uResolution)) / uResolution.y;
    colour = mix(colour, tunnel(px), uTunnel * smoothstep(uOpening, uOpening + 0.2, d));
  }
  gl_FragColor = vec4(colour, 1.0);
}
`;
