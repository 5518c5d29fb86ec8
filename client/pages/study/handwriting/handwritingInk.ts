import { getStroke } from 'perfect-freehand';

/**
 * The ink model shared by the handwriting canvas and paper marks: points sampled from pointer
 * events, the admission of a pointer, the stroke outline, and the saved page's name and size.
 */

export type PointerKind = 'pen' | 'touch' | 'mouse';
export type InputMode = 'auto' | 'pen' | 'touch';
export type InkPoint = [x: number, y: number, pressure: number];
export type Outline = [x: number, y: number][];

export interface Stroke {
  cor: string;
  espessura: number;
  borracha: boolean;
  tipoPonteiro: PointerKind;
  pontos: InkPoint[];
  /** The finished outline, kept once the stroke ends. */
  caminho: Outline | null;
}

export const InkTunables = {
  mouseAndTouchPressure: 0.5,
  penPressureWithoutReading: 0.25,
  penPressureMin: 0.1,
  penPressureMax: 1,
  /** A contact this wide or tall is a resting palm once a pen has been seen. */
  palmContactPx: 28,
  eraserSizeFactor: 3,
  thinning: 0.55,
  smoothing: 0.65,
  streamline: 0.4,
  exportScale: 2,
  exportBackground: '#161826',
} as const;

/** What a pointer event offers the ink model; a real PointerEvent fits. */
export interface InkPointerEvent {
  clientX: number;
  clientY: number;
  pressure: number;
  pointerType: string;
  width?: number;
  height?: number;
  getCoalescedEvents?: () => InkPointerEvent[];
}

export interface CanvasRect {
  left: number;
  top: number;
}

export const pointerKind = (type: string, fallback: PointerKind = 'mouse'): PointerKind =>
  type === 'pen' || type === 'touch' || type === 'mouse' ? type : fallback;

function pressureOf(event: InkPointerEvent, kind: PointerKind): number {
  if (kind !== 'pen') return InkTunables.mouseAndTouchPressure;
  const reported = event.pressure;
  if (!(Number.isFinite(reported) && reported > 0)) return InkTunables.penPressureWithoutReading;
  return Math.min(InkTunables.penPressureMax, Math.max(InkTunables.penPressureMin, reported));
}

/** One point in CSS pixels from the canvas's top-left corner, with the pressure the stroke uses. */
export function samplePoint(event: InkPointerEvent, rect: CanvasRect, fallback: PointerKind = 'mouse'): InkPoint {
  const kind = pointerKind(event.pointerType, fallback);
  return [event.clientX - rect.left, event.clientY - rect.top, pressureOf(event, kind)];
}

/**
 * Adds every coalesced sample of a move (the event itself when the web view gives none), skipping
 * a point at the same place as the last one; answers how many were added.
 */
export function addPoints(stroke: Stroke, event: InkPointerEvent, rect: CanvasRect): number {
  const coalesced = event.getCoalescedEvents?.() ?? [];
  const samples = coalesced.length > 0 ? coalesced : [event];
  const kind = pointerKind(event.pointerType);
  let added = 0;
  for (const sample of samples) {
    // Fields are read one by one: a real event's fields live on its prototype and do not spread.
    const point = samplePoint(
      { clientX: sample.clientX, clientY: sample.clientY, pressure: sample.pressure, pointerType: kind },
      rect,
    );
    const last = stroke.pontos.at(-1);
    if (last !== undefined && last[0] === point[0] && last[1] === point[1]) continue;
    stroke.pontos.push(point);
    added += 1;
  }
  return added;
}

/** The closed outline of a stroke as perfect-freehand draws it. */
export function strokeOutline(stroke: Stroke, finished: boolean): Outline {
  return getStroke(stroke.pontos, {
    size: stroke.borracha ? stroke.espessura * InkTunables.eraserSizeFactor : stroke.espessura,
    thinning: stroke.borracha ? 0 : InkTunables.thinning,
    smoothing: InkTunables.smoothing,
    streamline: InkTunables.streamline,
    simulatePressure: stroke.tipoPonteiro !== 'pen',
    last: finished,
    start: { cap: true },
    end: { cap: true },
  }) as Outline;
}

/** May this pointer draw? A palm resting after a pen was used may not. */
export function admitsPointer(mode: InputMode, penSeen: boolean, event: InkPointerEvent): boolean {
  const kind = pointerKind(event.pointerType);
  if (kind === 'pen') return true;
  if (mode === 'pen') return false;
  if (mode === 'touch' || !penSeen) return true;
  const { width, height } = event;
  if (width === undefined || height === undefined || (width === 0 && height === 0)) return true;
  return width < InkTunables.palmContactPx && height < InkTunables.palmContactPx;
}

/** The saved page's file name: the title in plain Latin letters, then the UTC date and time. */
export function annotationFileName(title: string, now: Date): string {
  const plain = title.replace(/[^A-Za-z0-9_\s.-]/g, '');
  const stamp = now.toISOString().slice(0, 16).replace('T', ' ');
  return `${plain} ${stamp}.png`;
}

/** The exported image's pixel size: twice the canvas's CSS size. */
export const exportSize = (pixelWidth: number, pixelHeight: number, ratio: number) => ({
  width: Math.round((pixelWidth * InkTunables.exportScale) / ratio),
  height: Math.round((pixelHeight * InkTunables.exportScale) / ratio),
});

/** Fills an outline on a 2D context; an eraser stroke removes ink instead. */
export function fillOutline(context: CanvasRenderingContext2D, stroke: Stroke, outline: Outline) {
  const [first, ...rest] = outline;
  if (first === undefined) return;
  context.save();
  context.globalCompositeOperation = stroke.borracha ? 'destination-out' : 'source-over';
  context.fillStyle = stroke.cor;
  context.beginPath();
  context.moveTo(first[0], first[1]);
  for (const [x, y] of rest) context.lineTo(x, y);
  context.closePath();
  context.fill();
  context.restore();
}
