export const DEFAULT_RATE = 1.15;
export const RATE_STEP = 0.05;
const MIN_RATE = 0.8;
const MAX_RATE = 1.5;

/** The stored rate when it is a finite number, else the default. */
export function storedRate(text: string | null): number {
  const rate = text === null || text.trim() === '' ? Number.NaN : Number(text);
  return Number.isFinite(rate) ? rate : DEFAULT_RATE;
}

/** One step faster or slower, kept between 0.8 and 1.5 and rounded to two decimals. */
export function steppedRate(rate: number, step: number): number {
  return Math.round(Math.min(MAX_RATE, Math.max(MIN_RATE, rate + step)) * 100) / 100;
}

export const rateText = (rate: number) => `${rate.toFixed(2)}×`;
