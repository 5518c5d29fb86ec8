/** Cubic in-out: slow start, slow end. */
export function easeInOutCubic(x: number): number {
  return x < 0.5 ? 4 * x ** 3 : 1 - (2 - 2 * x) ** 3 / 2;
}

export function easeOutCubic(x: number): number {
  return 1 - (1 - x) ** 3;
}

export function easeOutQuart(x: number): number {
  return 1 - (1 - x) ** 4;
}

export function clamp(x: number, low: number, high: number): number {
  return Math.min(Math.max(x, low), high);
}

/** GLSL's smoothstep. */
export function smoothstep(edge0: number, edge1: number, x: number): number {
  const t = clamp((x - edge0) / (edge1 - edge0), 0, 1);
  return t * t * (3 - 2 * t);
}

/**
 * Moves `value` towards `target` by the share of the gap that rate `k` closes in `dt` seconds;
 * without motion the value lands on the target at once.
 */
export function easeToward(value: number, target: number, dt: number, k: number, moving: boolean): number {
  if (!moving) return target;
  return value + (target - value) * (1 - Math.exp(-dt * k));
}
