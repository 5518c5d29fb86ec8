export const BACKDROP_VERTEX = /* glsl */ `
varying vec2 vUv;
void main() {
  vUv = position.xy * 0.5 + 0.5;
  gl_Position = vec4(position.xy, 0.0, 1.0);
}
`;

export const BACKDROP_FRAGMENT = /* glsl */ `
uniform vec3 uDeep;
uniform vec3 uGlow;
uniform vec2 uCentre;
uniform float uAspect;
varying vec2 vUv;
void main() {
  vec2 offset = (vUv - uCentre) * vec2(uAspect, 1.0);
  float rho2 = dot(offset, offset);
  vec3 colour = uDeep + uGlow * exp(-5.5 * rho2) * 0.42;
  vec2 edge = vUv - 0.5;
  colour *= 1.0 - 0.9 * dot(edge, edge);
  gl_FragColor = vec4(colour, 1.0);
}
`;
