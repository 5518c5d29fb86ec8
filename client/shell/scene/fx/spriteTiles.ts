import { traceTessera } from '../field/tessera';

export type Rgb255 = readonly [number, number, number];

const TILE_PX = 48;
const TESSERA_PX = 44;
const RAMP_TILES = 20;
const RAMP_BASE: Rgb255[] = [[52, 62, 70], [130, 146, 152], [92, 220, 240], [200, 244, 250]];
const ACCENT_START: Rgb255 = [124, 124, 255];
const WORDS: Rgb255 = [229, 231, 242];

function tile(colour: Rgb255): HTMLCanvasElement | null {
  const canvas = document.createElement('canvas');
  canvas.width = TILE_PX;
  canvas.height = TILE_PX;
  const context = canvas.getContext('2d');
  if (!context) return null;
  context.fillStyle = `rgb(${colour[0]} ${colour[1]} ${colour[2]})`;
  traceTessera(context, (TILE_PX - TESSERA_PX) / 2, (TILE_PX - TESSERA_PX) / 2, TESSERA_PX);
  context.fill();
  return canvas;
}

const mixRgb = (a: Rgb255, b: Rgb255, t: number): Rgb255 => [
  Math.round(a[0] + (b[0] - a[0]) * t),
  Math.round(a[1] + (b[1] - a[1]) * t),
  Math.round(a[2] + (b[2] - a[2]) * t),
];

/** Tessera sprites, drawn once per colour: a ramp from dim silver to the palette's bright colour, the accent and the words' colour. */
export class SpriteTiles {
  ramp: (HTMLCanvasElement | null)[] = [];
  accent: HTMLCanvasElement | null = null;
  readonly words: HTMLCanvasElement | null = tile(WORDS);

  constructor() {
    this.retint(ACCENT_START, RAMP_BASE[3] as Rgb255, RAMP_BASE[2] as Rgb255);
  }

  retint(accent: Rgb255, bright: Rgb255, rampAccent: Rgb255 = accent): void {
    const stops: Rgb255[] = [RAMP_BASE[0] as Rgb255, RAMP_BASE[1] as Rgb255, rampAccent, bright];
    this.ramp = Array.from({ length: RAMP_TILES }, (_, i) => {
      const x = (i / (RAMP_TILES - 1)) * (stops.length - 1);
      const k = Math.min(Math.floor(x), stops.length - 2);
      return tile(mixRgb(stops[k] as Rgb255, stops[k + 1] as Rgb255, x - k));
    });
    this.accent = tile(accent);
  }

  /** The ramp's tile at 0..1. */
  at(t: number): HTMLCanvasElement | null {
    const i = Math.round(Math.min(Math.max(t, 0), 1) * (RAMP_TILES - 1));
    return this.ramp[i] ?? null;
  }
}
