import { traceTessera } from './tessera';

export const GlyphAtlasLayout = {
  sizePx: 512,
  cellPx: 64,
  cellsPerRow: 8,
  /** Characters drawn, sorted by ink; the last two cells hold tesserae. */
  characters: 62,
  smallTessera: 62,
  largeTessera: 63,
} as const;

const CANDIDATES = '0123456789abcdefxnrstuvw{}[]()<>/\\=+-*;:.,_|&!?#$%@^~ABCDEFGHKLMNPRSTVXZ';
const FONT = "600 42px ui-monospace, 'SF Mono', Menlo, Consolas, 'DejaVu Sans Mono', monospace";

/** The first 62 distinct characters of the candidate list. */
export function atlasCharacters(): string[] {
  return [...new Set(CANDIDATES)].slice(0, GlyphAtlasLayout.characters);
}

function drawCharacter(context: CanvasRenderingContext2D, character: string, x: number, y: number): void {
  const cell = GlyphAtlasLayout.cellPx;
  context.fillText(character, x + cell / 2, y + cell / 2 + cell * 0.03);
}

function inkOf(context: CanvasRenderingContext2D, character: string): number {
  const cell = GlyphAtlasLayout.cellPx;
  context.clearRect(0, 0, cell, cell);
  drawCharacter(context, character, 0, 0);
  const { data } = context.getImageData(0, 0, cell, cell);
  let ink = 0;
  for (let i = 3; i < data.length; i += 4) ink += data[i] ?? 0;
  return ink;
}

function prepare(context: CanvasRenderingContext2D): void {
  context.font = FONT;
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  context.fillStyle = '#fff';
}

/**
 * Draws the glyph atlas, white on black: characters by ascending ink in cells 0..61 (brighter
 * code takes inkier characters), a small and a large tessera in cells 62 and 63. Null without 2D canvas.
 */
export function drawGlyphAtlas(): HTMLCanvasElement | null {
  const { sizePx, cellPx, cellsPerRow } = GlyphAtlasLayout;
  const atlas = document.createElement('canvas');
  atlas.width = sizePx;
  atlas.height = sizePx;
  const probe = document.createElement('canvas');
  probe.width = cellPx;
  probe.height = cellPx;
  const context = atlas.getContext('2d');
  const probeContext = probe.getContext('2d', { willReadFrequently: true });
  if (!context || !probeContext) return null;
  prepare(probeContext);
  const sorted = atlasCharacters()
    .map((character) => ({ character, ink: inkOf(probeContext, character) }))
    .sort((a, b) => a.ink - b.ink);
  context.fillStyle = '#000';
  context.fillRect(0, 0, sizePx, sizePx);
  prepare(context);
  const cellAt = (index: number) => [(index % cellsPerRow) * cellPx, Math.floor(index / cellsPerRow) * cellPx] as const;
  sorted.forEach(({ character }, index) => {
    const [x, y] = cellAt(index);
    drawCharacter(context, character, x, y);
  });
  for (const [index, share] of [[GlyphAtlasLayout.smallTessera, 0.36], [GlyphAtlasLayout.largeTessera, 0.62]] as const) {
    const [x, y] = cellAt(index);
    const side = share * cellPx;
    traceTessera(context, x + (cellPx - side) / 2, y + (cellPx - side) / 2, side);
    context.fill();
  }
  return atlas;
}
