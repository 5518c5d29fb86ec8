import { beforeEach, describe, expect, it, vi } from 'vitest';
import { InkSurface } from './inkSurface';
import type { PenSettings, SurfacePointerEvent } from './inkSurface';

let settings: PenSettings;
let captured: Set<number>;
let canvas: HTMLCanvasElement;
let emptiness: boolean[];

const pointer = (pointerId: number, pointerType: string, fields: Partial<SurfacePointerEvent> = {}): SurfacePointerEvent => ({
  pointerId,
  pointerType,
  clientX: 10,
  clientY: 10,
  pressure: pointerType === 'pen' ? 0.6 : 0.5,
  buttons: 1,
  preventDefault: () => undefined,
  ...fields,
});

function surface() {
  return new InkSurface(canvas, () => settings, (empty) => emptiness.push(empty));
}

beforeEach(() => {
  settings = { color: '#b5abfc', width: 4, eraser: false, mode: 'auto' };
  captured = new Set();
  emptiness = [];
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  canvas = document.createElement('canvas');
  canvas.setPointerCapture = (id) => void captured.add(id);
  canvas.releasePointerCapture = (id) => void captured.delete(id);
  canvas.hasPointerCapture = (id) => captured.has(id);
});

const draw = (ink: InkSurface, id: number, type: string, fields: Partial<SurfacePointerEvent> = {}) => {
  ink.pointerDown(pointer(id, type, fields));
  ink.pointerMove(pointer(id, type, { ...fields, clientX: 40, clientY: 30 }));
  ink.pointerUp(pointer(id, type, { ...fields, clientX: 60, clientY: 35 }));
};

describe('the ink surface', () => {
  it('draws a palm before any pen, and ignores it once a pen was used', () => {
    const ink = surface();
    draw(ink, 1, 'touch', { width: 40, height: 40 });
    expect(ink.strokes).toHaveLength(1);
    draw(ink, 2, 'pen');
    draw(ink, 3, 'touch', { width: 40, height: 40 });
    expect(ink.strokes.map((stroke) => stroke.tipoPonteiro)).toEqual(['touch', 'pen']);
  });

  it('lets a pen take over from a finger stroke in progress, removing the finger ink', () => {
    const ink = surface();
    ink.pointerDown(pointer(1, 'touch'));
    ink.pointerMove(pointer(1, 'touch', { clientX: 30 }));
    ink.pointerDown(pointer(2, 'pen', { clientX: 100 }));
    expect(captured).toEqual(new Set([2]));
    ink.pointerMove(pointer(1, 'touch', { clientX: 50 }));
    ink.pointerUp(pointer(2, 'pen', { clientX: 120 }));
    expect(ink.strokes).toHaveLength(1);
    expect(ink.strokes[0]).toMatchObject({ tipoPonteiro: 'pen', cor: '#b5abfc' });
    expect(ink.strokes[0]?.pontos.map(([x]) => x)).toEqual([100, 120]);
    expect(ink.strokes[0]?.caminho?.length).toBeGreaterThan(2);
  });

  it.each([
    { mode: 'pen', second: 'touch', strokes: ['pen'] },
    { mode: 'touch', second: 'pen', strokes: ['touch'] },
  ] as const)('in mode $mode keeps the first stroke when a $second arrives', ({ mode, second, strokes }) => {
    settings.mode = mode;
    const ink = surface();
    const first = mode === 'pen' ? 'pen' : 'touch';
    ink.pointerDown(pointer(1, first));
    ink.pointerDown(pointer(2, second));
    ink.pointerUp(pointer(1, first));
    expect(ink.strokes.map((stroke) => stroke.tipoPonteiro)).toEqual(strokes);
  });

  it('ends the first pen stroke when a second pen contact starts', () => {
    const ink = surface();
    ink.pointerDown(pointer(1, 'pen'));
    ink.pointerDown(pointer(2, 'pen', { clientX: 90 }));
    expect(ink.strokes).toHaveLength(2);
    expect(ink.strokes[0]?.caminho).not.toBeNull();
    expect(ink.strokes[1]?.caminho).toBeNull();
    expect(captured).toEqual(new Set([2]));
  });

  it('starts a stroke from a hovering pen that touches down, and ends it on a lost capture', () => {
    const ink = surface();
    ink.pointerMove(pointer(7, 'pen', { buttons: 0, pressure: 0 }));
    expect(ink.strokes).toHaveLength(0);
    ink.pointerMove(pointer(7, 'pen', { buttons: 0, pressure: 0.4 }));
    expect(ink.strokes).toHaveLength(1);
    ink.pointerLost({ pointerId: 7 });
    expect(ink.strokes[0]?.caminho).not.toBeNull();
  });

  it('keeps drawing one stroke when the pointer cannot be captured', () => {
    canvas.setPointerCapture = () => {
      throw new DOMException('no such pointer', 'NotFoundError');
    };
    const ink = surface();
    draw(ink, 4, 'pen');
    expect(ink.strokes).toHaveLength(1);
    expect(ink.strokes[0]?.pontos).toHaveLength(3);
  });

  it('takes the pen settings at the start of each stroke', () => {
    const ink = surface();
    settings = { ...settings, color: '#56d9a4', width: 8, eraser: true };
    draw(ink, 1, 'mouse');
    expect(ink.strokes[0]).toMatchObject({ cor: '#56d9a4', espessura: 8, borracha: true, tipoPonteiro: 'mouse' });
  });

  it('tells when the page becomes written and empty again through undo and clear', () => {
    const ink = surface();
    draw(ink, 1, 'mouse');
    draw(ink, 2, 'mouse');
    ink.undo();
    expect(ink.strokes).toHaveLength(1);
    ink.undo();
    draw(ink, 3, 'mouse');
    ink.clear();
    expect(emptiness).toEqual([false, false, true, false, true]);
    expect(ink.empty).toBe(true);
  });
});

describe('exporting the page', () => {
  it('paints a dark sheet twice the CSS size and names the file after the title', async () => {
    const calls: string[] = [];
    const none = () => undefined;
    const context = {
      ...Object.fromEntries(['save', 'restore', 'beginPath', 'moveTo', 'lineTo', 'closePath', 'fill'].map((name) => [name, none])),
      setTransform: none,
      clearRect: none,
      drawImage: (_image: unknown, ...rest: number[]) => calls.push(`drawImage ${rest.join(' ')}`),
      fillRect: (...rest: number[]) => calls.push(`fillRect ${rest.join(' ')}`),
      set fillStyle(value: string) {
        calls.push(`fill ${value}`);
      },
    };
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(context as unknown as CanvasRenderingContext2D);
    vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((done) => done(new Blob(['png'])));
    const ink = surface();
    ink.resize(400, 300, 2);
    calls.length = 0;
    const file = await ink.exportPng('Anotação: Cálculo', new Date(Date.UTC(2026, 0, 2, 3, 4)));
    expect(file.name).toBe('Anotao Clculo 2026-01-02 03:04.png');
    expect(file.type).toBe('image/png');
    expect(calls).toEqual(['drawImage 0 0', 'fill #161826', 'fillRect 0 0 800 600', 'drawImage 0 0 800 600']);
  });
});
