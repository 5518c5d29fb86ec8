const gcd = (a: number, b: number): number => (b === 0 ? a : gcd(b, a % b));

/**
 * An order of 0..count−1 in which every leading part is spread evenly over the whole range
 * (steps of a stride near the golden ratio), so drawing only the first instances thins the field
 * evenly instead of dropping whole corridors.
 */
export function spreadOrder(count: number): number[] {
  if (count <= 2) return Array.from({ length: count }, (_, i) => i);
  let stride = Math.round(count * 0.6180339887498949);
  while (gcd(stride, count) !== 1) stride += 1;
  return Array.from({ length: count }, (_, k) => (k * stride) % count);
}
