import { addPoints, admitsPointer, annotationFileName, exportSize, fillOutline, InkTunables, pointerKind, samplePoint, strokeOutline } from './handwritingInk';
import type { InkPointerEvent, InputMode, PointerKind, Stroke } from './handwritingInk';

/** A pointer event as the surface reads it; a real PointerEvent fits. */
export interface SurfacePointerEvent extends InkPointerEvent {
  pointerId: number;
  buttons: number;
  preventDefault(): void;
}

/** The pen the next stroke takes, read when a stroke starts. */
export interface PenSettings {
  color: string;
  width: number;
  eraser: boolean;
  mode: InputMode;
}

interface ActiveStroke {
  stroke: Stroke;
  pointerId: number;
  kind: PointerKind;
}

const PNG = 'image/png';

/**
 * The drawing surface behind the handwriting canvas: one active stroke tied to one pointer with
 * capture, finished strokes kept in an offscreen base canvas so that a frame costs the same however
 * many strokes there are, and frames coalesced to one per animation frame.
 */
export class InkSurface {
  readonly strokes: Stroke[] = [];
  private active: ActiveStroke | null = null;
  private penSeen = false;
  private readonly base: HTMLCanvasElement;
  private baseBlank = true;
  private ratio = 1;
  private frame: number | null = null;

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly settings: () => PenSettings,
    /** Told whenever the page goes from empty to written or back. */
    private readonly onEmptyChange: (empty: boolean) => void,
  ) {
    this.base = canvas.ownerDocument.createElement('canvas');
  }

  get empty(): boolean {
    return this.strokes.length === 0;
  }

  /** Matches the pixel size to the CSS size on this display. */
  resize(cssWidth: number, cssHeight: number, ratio: number) {
    this.ratio = ratio;
    this.canvas.width = Math.floor(cssWidth * ratio);
    this.canvas.height = Math.floor(cssHeight * ratio);
    this.base.width = this.canvas.width;
    this.base.height = this.canvas.height;
    this.baseBlank = true;
    this.redrawBase();
    this.schedule();
  }

  pointerDown(event: SurfacePointerEvent) {
    event.preventDefault();
    const kind = pointerKind(event.pointerType);
    const active = this.active;
    if (
      active !== null &&
      (active.pointerId === event.pointerId || !this.hasCapture(active.pointerId) || (kind === 'pen' && active.kind === 'pen'))
    ) {
      this.finish(active.pointerId !== event.pointerId);
    }
    if (kind === 'pen') this.penSeen = true;
    this.startIfAdmitted(event, kind);
  }

  pointerMove(event: SurfacePointerEvent) {
    event.preventDefault();
    const active = this.active;
    if (active === null) {
      // A pen that touches down while hovering reports only moves.
      if (event.buttons > 0 || event.pressure > 0) this.startIfAdmitted(event, pointerKind(event.pointerType));
      return;
    }
    if (event.pointerId !== active.pointerId) return;
    if (addPoints(active.stroke, event, this.rect()) > 0) this.schedule();
  }

  pointerUp(event: SurfacePointerEvent) {
    const active = this.active;
    if (active === null || event.pointerId !== active.pointerId) return;
    addPoints(active.stroke, event, this.rect());
    this.finish(false);
  }

  /** A cancelled pointer or a lost capture ends the stroke where it is. */
  pointerLost(event: { pointerId: number }) {
    if (this.active === null || event.pointerId !== this.active.pointerId) return;
    this.finish(false);
  }

  undo() {
    if (this.active !== null) this.active = null;
    this.strokes.pop();
    this.afterRemoval();
  }

  clear() {
    this.active = null;
    this.strokes.length = 0;
    this.afterRemoval();
  }

  /** The page as a PNG at twice the CSS size on a dark sheet; the lesson and paper beneath are left out. */
  async exportPng(title: string, now: Date): Promise<File> {
    this.cancelFrame();
    this.drawFrame();
    const size = exportSize(this.canvas.width, this.canvas.height, this.ratio);
    const page = this.canvas.ownerDocument.createElement('canvas');
    page.width = size.width;
    page.height = size.height;
    const context = page.getContext('2d');
    if (context === null) throw new Error('canvas');
    context.fillStyle = InkTunables.exportBackground;
    context.fillRect(0, 0, size.width, size.height);
    context.drawImage(this.canvas, 0, 0, size.width, size.height);
    const blob = await new Promise<Blob | null>((resolve) => page.toBlob(resolve, PNG));
    if (blob === null) throw new Error('png');
    return new File([blob], annotationFileName(title, now), { type: PNG });
  }

  dispose() {
    this.cancelFrame();
  }

  private startIfAdmitted(event: SurfacePointerEvent, kind: PointerKind) {
    const settings = this.settings();
    if (!admitsPointer(settings.mode, this.penSeen, event)) return;
    const active = this.active;
    if (active !== null) {
      if (!(settings.mode === 'auto' && kind === 'pen' && active.kind === 'touch')) return;
      // The pen takes over from a finger or palm that touched first; that touch's ink goes.
      this.strokes.splice(this.strokes.indexOf(active.stroke), 1);
      this.releaseCapture(active.pointerId);
      this.active = null;
      this.baseBlank = true;
      this.redrawBase();
    }
    const stroke: Stroke = {
      cor: settings.color,
      espessura: settings.width,
      borracha: settings.eraser,
      tipoPonteiro: kind,
      pontos: [samplePoint(event, this.rect())],
      caminho: null,
    };
    const wasEmpty = this.empty;
    this.strokes.push(stroke);
    this.active = { stroke, pointerId: event.pointerId, kind };
    this.capture(event.pointerId);
    if (wasEmpty) this.onEmptyChange(false);
    this.schedule();
  }

  private finish(releaseOld: boolean) {
    const active = this.active;
    if (active === null) return;
    active.stroke.caminho = strokeOutline(active.stroke, true);
    if (releaseOld) this.releaseCapture(active.pointerId);
    this.active = null;
    this.addToBase(active.stroke);
    this.schedule();
  }

  private afterRemoval() {
    this.baseBlank = true;
    this.redrawBase();
    this.schedule();
    this.onEmptyChange(this.empty);
  }

  private capture(pointerId: number) {
    try {
      this.canvas.setPointerCapture?.(pointerId);
    } catch {
      // The pointer is already gone; its stroke ends with the next contact or its own up event.
    }
  }

  private hasCapture(pointerId: number): boolean {
    return this.canvas.hasPointerCapture?.(pointerId) ?? true;
  }

  private releaseCapture(pointerId: number) {
    if (this.hasCapture(pointerId)) this.canvas.releasePointerCapture?.(pointerId);
  }

  private rect() {
    return this.canvas.getBoundingClientRect();
  }

  private baseContext(): CanvasRenderingContext2D | null {
    const context = this.base.getContext('2d');
    context?.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    return context;
  }

  /** Draws one finished stroke into the base, or all of them when the base was just emptied. */
  private addToBase(stroke: Stroke) {
    if (this.baseBlank) {
      this.redrawBase();
      return;
    }
    const context = this.baseContext();
    if (context !== null && stroke.caminho !== null) fillOutline(context, stroke, stroke.caminho);
  }

  private redrawBase() {
    const context = this.baseContext();
    if (context === null) return;
    context.clearRect(0, 0, this.base.width / this.ratio, this.base.height / this.ratio);
    for (const stroke of this.strokes) {
      if (stroke !== this.active?.stroke && stroke.caminho !== null) fillOutline(context, stroke, stroke.caminho);
    }
    this.baseBlank = false;
  }

  private schedule() {
    if (this.frame !== null) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = null;
      this.drawFrame();
    });
  }

  private cancelFrame() {
    if (this.frame === null) return;
    cancelAnimationFrame(this.frame);
    this.frame = null;
  }

  private drawFrame() {
    const context = this.canvas.getContext('2d');
    if (context === null) return;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    context.drawImage(this.base, 0, 0);
    const active = this.active;
    if (active === null) return;
    context.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    fillOutline(context, active.stroke, strokeOutline(active.stroke, false));
  }
}
