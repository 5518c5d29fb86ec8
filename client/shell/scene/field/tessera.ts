/**
 * Traces a tessera: a square whose top-left and bottom-right corners are rounded (8 % of the
 * side, quadratic curves) and whose other two corners are sharp.
 */
export function traceTessera(context: CanvasRenderingContext2D, x: number, y: number, side: number): void {
  const r = side * 0.08;
  context.beginPath();
  context.moveTo(x + r, y);
  context.lineTo(x + side, y);
  context.lineTo(x + side, y + side - r);
  context.quadraticCurveTo(x + side, y + side, x + side - r, y + side);
  context.lineTo(x, y + side);
  context.lineTo(x, y + r);
  context.quadraticCurveTo(x, y, x + r, y);
  context.closePath();
}
