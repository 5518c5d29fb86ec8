import type { Accent } from './themes';

/** A colour as red, green and blue from 0 to 1. */
export type Rgb = readonly [number, number, number];

/** The five colours the 3D scene paints with for one accent. */
export interface ScenePalette {
  accent: Rgb;
  silver: Rgb;
  bright: Rgb;
  glow: Rgb;
  deep: Rgb;
}

/** CSS's HSL to RGB conversion: hue in degrees, saturation and lightness in percent. */
export function hslToRgb(hue: number, saturation: number, lightness: number): Rgb {
  const s = saturation / 100;
  const l = lightness / 100;
  const channel = (n: number) => {
    const k = (n + hue / 30) % 12;
    const a = s * Math.min(l, 1 - l);
    return l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1));
  };
  return [channel(0), channel(8), channel(4)];
}

const GLOW_DIMMING = 0.9;

export function scenePalette({ hue, saturation }: Accent): ScenePalette {
  const glow = hslToRgb(hue, saturation, 14);
  return {
    accent: hslToRgb(hue, saturation, 62),
    silver: hslToRgb(hue, Math.min(saturation, 18), 80),
    bright: hslToRgb(hue, Math.min(saturation, 40), 95),
    glow: [glow[0] * GLOW_DIMMING, glow[1] * GLOW_DIMMING, glow[2] * GLOW_DIMMING],
    deep: hslToRgb(hue, Math.min(saturation, 30), 2.2),
  };
}
