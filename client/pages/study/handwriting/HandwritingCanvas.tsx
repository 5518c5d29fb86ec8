import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { CalculatorPanel } from '../calculator/CalculatorPanel';
import type { InputMode } from './handwritingInk';
import { DEFAULT_PEN, HandwritingTexts, INPUT_MODES } from './handwritingTexts';
import { InkSurface } from './inkSurface';
import type { PenSettings } from './inkSurface';
import { usePageWhileInking } from './usePageWhileInking';
import './handwriting.css';

export interface HandwritingCanvasProps {
  title?: string;
  /** Takes the page as a PNG file; a rejection leaves the canvas open with its strokes. */
  onSave(file: File): Promise<void>;
  onClose(): void;
}

const PERCENT = 100;

/** A transparent sheet over the page to write on with a pen, a finger or a mouse, saved as a PNG. */
export function HandwritingCanvas({ title = HandwritingTexts.defaultTitle, onSave, onClose }: HandwritingCanvasProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const paperRef = useRef<HTMLDivElement>(null);
  const sheetRef = useRef<HTMLDivElement>(null);
  const surfaceRef = useRef<InkSurface | null>(null);
  const [color, setColor] = useState<string>(DEFAULT_PEN.color);
  const [width, setWidth] = useState<number>(DEFAULT_PEN.width);
  const [eraser, setEraser] = useState(false);
  const [mode, setMode] = useState<InputMode>('auto');
  const [empty, setEmpty] = useState(true);
  const [saving, setSaving] = useState(false);
  const [opacity, setOpacity] = useState<number>(DEFAULT_PEN.paperOpacity);
  const [calculator, setCalculator] = useState(false);
  const settings = useRef<PenSettings>({ color, width, eraser, mode });
  settings.current = { color, width, eraser, mode };

  usePageWhileInking();

  useEffect(() => {
    const canvas = canvasRef.current;
    if (canvas === null) return;
    const surface = new InkSurface(canvas, () => settings.current, setEmpty);
    surfaceRef.current = surface;
    const fit = () => surface.resize(canvas.clientWidth || window.innerWidth, canvas.clientHeight || window.innerHeight, window.devicePixelRatio || 1);
    fit();
    const listening = new AbortController();
    const { signal } = listening;
    const lost = (event: PointerEvent) => surface.pointerLost(event);
    const noMenu = (event: Event) => event.preventDefault();
    canvas.addEventListener('pointerdown', (event) => surface.pointerDown(event), { signal });
    canvas.addEventListener('pointermove', (event) => surface.pointerMove(event), { signal });
    canvas.addEventListener('pointerup', (event) => surface.pointerUp(event), { signal });
    canvas.addEventListener('pointercancel', lost, { signal });
    canvas.addEventListener('lostpointercapture', lost, { signal });
    canvas.addEventListener('contextmenu', noMenu, { signal });
    canvas.addEventListener('touchmove', noMenu, { passive: false, signal });
    window.addEventListener('resize', fit, { signal });
    return () => {
      listening.abort();
      surface.dispose();
      surfaceRef.current = null;
    };
  }, []);

  useEffect(() => {
    paperRef.current?.style.setProperty('--paper-opacity', String(opacity));
  }, [opacity]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || saving) return;
      // Escape in another dialog (the owner's alert) is that dialog's; the strokes stay.
      const holder = event.target instanceof Element ? event.target.closest('[role="dialog"]') : null;
      if (holder !== null && holder !== sheetRef.current) return;
      onClose();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [saving, onClose]);

  const pickPen = (next: { color?: string; width?: number }) => {
    if (next.color !== undefined) setColor(next.color);
    if (next.width !== undefined) setWidth(next.width);
    setEraser(false);
  };

  const save = async () => {
    const surface = surfaceRef.current;
    if (surface === null) return;
    setSaving(true);
    try {
      await onSave(await surface.exportPng(title, new Date()));
    } catch {
      // The owner reports the failure; the strokes stay for another try.
    } finally {
      setSaving(false);
    }
  };

  const modeInfo = INPUT_MODES[mode];
  // On the document's body: a transformed ancestor (the scene's 3D layer) would otherwise hold a fixed sheet inside it.
  return createPortal(
    <div ref={sheetRef} className="ink" role="dialog" aria-modal="true" aria-label={title}>
      {opacity > 0 && <div ref={paperRef} className="ink-paper" aria-hidden="true" />}
      <canvas ref={canvasRef} className="ink-canvas" aria-label={HandwritingTexts.surface} />
      <div className="ink-bar-area">
        <div className="ink-bar" role="toolbar" aria-label={HandwritingTexts.toolbar}>
          {HandwritingTexts.palette.map((swatch) => (
            <button
              key={swatch.color}
              type="button"
              className={`ink-swatch ink-swatch-${swatch.key}`}
              title={swatch.name}
              aria-label={swatch.name}
              aria-pressed={!eraser && color === swatch.color}
              onClick={() => pickPen({ color: swatch.color })}
            />
          ))}
          <span className="ink-gap" />
          {HandwritingTexts.widths.map((w) => (
            <button
              key={w}
              type="button"
              className={`ink-width ink-width-${w}`}
              title={HandwritingTexts.width(w)}
              aria-label={HandwritingTexts.width(w)}
              aria-pressed={!eraser && width === w}
              onClick={() => pickPen({ width: w })}
            >
              <span />
            </button>
          ))}
          <button type="button" aria-pressed={eraser} onClick={() => setEraser(!eraser)}>
            {HandwritingTexts.eraser}
          </button>
          <button type="button" disabled={empty} onClick={() => surfaceRef.current?.undo()}>
            {HandwritingTexts.undo}
          </button>
          <button type="button" disabled={empty} onClick={() => surfaceRef.current?.clear()}>
            {HandwritingTexts.clear}
          </button>
          <label className="ink-opacity">
            {HandwritingTexts.paperOpacity}
            <input
              type="range"
              min={0}
              max={DEFAULT_PEN.maxPaperOpacity * PERCENT}
              value={Math.round(opacity * PERCENT)}
              onChange={(event) => setOpacity(Number(event.target.value) / PERCENT)}
            />
          </label>
          <button type="button" aria-pressed={calculator} onClick={() => setCalculator(!calculator)}>
            {HandwritingTexts.calculator}
          </button>
          <button type="button" title={modeInfo.title} onClick={() => setMode(modeInfo.next)}>
            <span aria-hidden="true">{modeInfo.icon}</span> {modeInfo.label}
          </button>
          <button type="button" className="ink-save" disabled={empty || saving} onClick={() => void save()}>
            {saving ? HandwritingTexts.saving : HandwritingTexts.save}
          </button>
          <button type="button" disabled={saving} onClick={onClose}>
            {HandwritingTexts.close}
          </button>
        </div>
        {empty && (
          <p className="ink-hint">
            {modeInfo.hint}
            {HandwritingTexts.hintTail}
          </p>
        )}
      </div>
      {calculator && <CalculatorPanel className="ink-calculator" />}
    </div>,
    document.body,
  );
}
