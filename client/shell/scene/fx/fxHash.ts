/** The overlay's hash: deterministic 0..1 values per particle. */
export const g = (x: number): number => {
  const s = Math.sin(x * 127.1 + 311.7) * 43758.5453;
  return s - Math.floor(s);
};
