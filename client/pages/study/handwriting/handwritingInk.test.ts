import { describe, expect, it } from 'vitest';
import { addPoints, admitsPointer, annotationFileName, exportSize, samplePoint, strokeOutline } from './handwritingInk';
import type { InkPointerEvent, Stroke } from './handwritingInk';

const rect = { left: 10, top: 20 };
const event = (fields: Partial<InkPointerEvent>): InkPointerEvent => ({
  clientX: 0,
  clientY: 0,
  pressure: 0,
  pointerType: 'mouse',
  ...fields,
});
const stroke = (fields: Partial<Stroke> = {}): Stroke => ({
  cor: '#e4e7f5',
  espessura: 4,
  borracha: false,
  tipoPonteiro: 'mouse',
  pontos: [],
  caminho: null,
  ...fields,
});

describe('sampling a point', () => {
  it.each([
    { name: 'a mouse', fields: { pointerType: 'mouse', pressure: 0.9 }, pressure: 0.5 },
    { name: 'a finger', fields: { pointerType: 'touch', pressure: 0.1 }, pressure: 0.5 },
    { name: 'a pen reporting 0', fields: { pointerType: 'pen', pressure: 0 }, pressure: 0.25 },
    { name: 'a pen reporting 0.05', fields: { pointerType: 'pen', pressure: 0.05 }, pressure: 0.1 },
    { name: 'a pen reporting 0.7', fields: { pointerType: 'pen', pressure: 0.7 }, pressure: 0.7 },
    { name: 'a pen reporting no number', fields: { pointerType: 'pen', pressure: Number.NaN }, pressure: 0.25 },
    { name: 'an unknown pointer', fields: { pointerType: '', pressure: 0.3 }, pressure: 0.5 },
  ])('gives $name a pressure of $pressure, relative to the canvas', ({ fields, pressure }) => {
    expect(samplePoint(event({ clientX: 110, clientY: 70, ...fields }), rect)).toEqual([100, 50, pressure]);
  });
});

describe('adding the points of a move', () => {
  it('takes every coalesced sample with the pointer type of the event and skips repeats', () => {
    const line = stroke({ tipoPonteiro: 'pen', pontos: [[0, 0, 0.5]] });
    const coalesced = [
      event({ clientX: 10, clientY: 20, pressure: 0.8 }),
      event({ clientX: 12, clientY: 20, pressure: 0.8 }),
      event({ clientX: 12, clientY: 20, pressure: 0.9 }),
      event({ clientX: 15, clientY: 21, pressure: 0.02 }),
    ];
    const added = addPoints(line, event({ pointerType: 'pen', getCoalescedEvents: () => coalesced }), rect);
    expect(added).toBe(2);
    expect(line.pontos).toEqual([
      [0, 0, 0.5],
      [2, 0, 0.8],
      [5, 1, 0.1],
    ]);
  });

  it('uses the event itself when the web view coalesced nothing', () => {
    const line = stroke();
    expect(addPoints(line, event({ clientX: 30, clientY: 40, getCoalescedEvents: () => [] }), rect)).toBe(1);
    expect(addPoints(line, event({ clientX: 30, clientY: 40 }), rect)).toBe(0);
    expect(line.pontos).toEqual([[20, 20, 0.5]]);
  });
});

describe('the outline of a stroke', () => {
  const points: Stroke['pontos'] = Array.from({ length: 20 }, (_, i) => [i * 5, 50 + (i % 3), 0.5 + (i % 5) / 10]);
  const spanOf = (outline: [number, number][]) => Math.max(...outline.map(([, y]) => y)) - Math.min(...outline.map(([, y]) => y));

  it('is a closed polygon around the points', () => {
    const outline = strokeOutline(stroke({ pontos: points }), true);
    expect(outline.length).toBeGreaterThan(points.length);
    const xs = outline.map(([x]) => x);
    expect(Math.min(...xs)).toBeLessThan(0);
    expect(Math.max(...xs)).toBeGreaterThan(95);
  });

  it('makes an eraser of width 8 three times as wide, with no thinning', () => {
    const pen = strokeOutline(stroke({ pontos: points, espessura: 8, tipoPonteiro: 'pen' }), true);
    const eraser = strokeOutline(stroke({ pontos: points, espessura: 8, tipoPonteiro: 'pen', borracha: true }), true);
    // Pressure thins the pen's line; the eraser keeps its full size 24 whatever the pressure.
    expect(spanOf(eraser)).toBeGreaterThan(24);
    expect(spanOf(eraser)).toBeLessThan(24 + 4);
    expect(spanOf(pen)).toBeLessThan(spanOf(eraser) / 2);
  });

  it('follows the pen pressure but simulates it for a mouse', () => {
    const flat: Stroke['pontos'] = Array.from({ length: 20 }, (_, i) => [i * 5, 50, 1]);
    const light: Stroke['pontos'] = flat.map(([x, y]) => [x, y, 0.1]);
    const heavyPen = spanOf(strokeOutline(stroke({ pontos: flat, espessura: 8, tipoPonteiro: 'pen' }), true));
    const lightPen = spanOf(strokeOutline(stroke({ pontos: light, espessura: 8, tipoPonteiro: 'pen' }), true));
    expect(heavyPen).toBeGreaterThan(lightPen * 1.5);
    // A mouse reports no real pressure: its width comes from speed, not from the light 0.1.
    const lightMouse = spanOf(strokeOutline(stroke({ pontos: light, espessura: 8 }), true));
    expect(lightMouse).toBeGreaterThan(lightPen * 1.5);
  });
});

describe('admitting a pointer', () => {
  const pen = event({ pointerType: 'pen' });
  const finger = event({ pointerType: 'touch', width: 10, height: 12 });
  const palm = event({ pointerType: 'touch', width: 40, height: 40 });
  const sizeless = event({ pointerType: 'touch' });
  const mouse = event({ pointerType: 'mouse', width: 1, height: 1 });
  it.each([
    { mode: 'auto', penSeen: false, pointer: palm, admitted: true, name: 'a palm before any pen' },
    { mode: 'auto', penSeen: true, pointer: palm, admitted: false, name: 'a palm after a pen' },
    { mode: 'auto', penSeen: true, pointer: finger, admitted: true, name: 'a fingertip after a pen' },
    { mode: 'auto', penSeen: true, pointer: sizeless, admitted: true, name: 'a contact with no size' },
    { mode: 'auto', penSeen: true, pointer: pen, admitted: true, name: 'a pen' },
    { mode: 'pen', penSeen: false, pointer: finger, admitted: false, name: 'a finger when only the pen writes' },
    { mode: 'pen', penSeen: false, pointer: mouse, admitted: false, name: 'a mouse when only the pen writes' },
    { mode: 'pen', penSeen: false, pointer: pen, admitted: true, name: 'a pen when only the pen writes' },
    { mode: 'touch', penSeen: true, pointer: palm, admitted: true, name: 'a palm in finger mode' },
  ] as const)('$name: $admitted', ({ mode, penSeen, pointer, admitted }) => {
    expect(admitsPointer(mode, penSeen, pointer)).toBe(admitted);
  });
});

describe('the saved page', () => {
  it.each([
    ['Anotação: Cálculo', 'Anotao Clculo 2026-12-13 09:05.png'],
    ['a/b\\c: d', 'abc d 2026-12-13 09:05.png'],
    ['Notas_1.2-x', 'Notas_1.2-x 2026-12-13 09:05.png'],
  ])('names %j as %j', (title, name) => {
    expect(annotationFileName(title, new Date(Date.UTC(2026, 11, 13, 9, 5, 59)))).toBe(name);
  });

  it('is twice the CSS size whatever the pixel ratio', () => {
    expect(exportSize(1600, 1200, 2)).toEqual({ width: 1600, height: 1200 });
    expect(exportSize(800, 600, 1)).toEqual({ width: 1600, height: 1200 });
  });
});
