import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { HandwritingCanvas } from './HandwritingCanvas';

afterEach(cleanup);

beforeEach(() => {
  const none = () => undefined;
  const context = Object.fromEntries(
    ['save', 'restore', 'beginPath', 'moveTo', 'lineTo', 'closePath', 'fill', 'setTransform', 'clearRect', 'drawImage', 'fillRect'].map(
      (name) => [name, none],
    ),
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(context as unknown as CanvasRenderingContext2D);
  vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((done) => done(new Blob(['png'], { type: 'image/png' })));
});

/** A pointer event as the web view sends it; jsdom's own lacks the pointer fields. */
function pointer(type: string, fields: { pointerId?: number; pointerType?: string; x?: number; y?: number; pressure?: number }) {
  const event = new MouseEvent(type, { bubbles: true, cancelable: true, clientX: fields.x ?? 5, clientY: fields.y ?? 5, buttons: 1 });
  Object.assign(event, { pointerId: fields.pointerId ?? 1, pointerType: fields.pointerType ?? 'mouse', pressure: fields.pressure ?? 0.5 });
  return event;
}

function scribble() {
  const canvas = screen.getByLabelText('Folha de escrita à mão');
  act(() => {
    canvas.dispatchEvent(pointer('pointerdown', { x: 10, y: 10 }));
    canvas.dispatchEvent(pointer('pointermove', { x: 40, y: 25 }));
    canvas.dispatchEvent(pointer('pointerup', { x: 60, y: 30 }));
  });
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

describe('the handwriting canvas', () => {
  it('keeps saving, undo and clear off until something is written, and hints the mode meanwhile', () => {
    render(<HandwritingCanvas onSave={vi.fn()} onClose={vi.fn()} />);
    expect([button('Salvar no notebook'), button('Desfazer'), button('Limpar')].map((b) => b.disabled)).toEqual([true, true, true]);
    expect(screen.getByText(/Escreva com caneta, dedo ou mouse\. A lição continua visível por baixo: ajuste o papel\./)).toBeTruthy();
    scribble();
    expect([button('Salvar no notebook'), button('Desfazer'), button('Limpar')].map((b) => b.disabled)).toEqual([false, false, false]);
    expect(screen.queryByText(/A lição continua visível/)).toBeNull();
    fireEvent.click(button('Desfazer'));
    expect(button('Salvar no notebook').disabled).toBe(true);
  });

  it('saves the page as a PNG named after the title, saying so while it is sent', async () => {
    let finish: () => void = () => undefined;
    const onSave = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    render(<HandwritingCanvas title="Anotação: Física" onSave={onSave} onClose={vi.fn()} />);
    scribble();
    await act(async () => fireEvent.click(button('Salvar no notebook')));
    const file = (onSave.mock.calls[0] as unknown as [File])[0];
    expect(file.type).toBe('image/png');
    expect(file.name).toMatch(/^Anotao Fsica \d{4}-\d\d-\d\d \d\d:\d\d\.png$/);
    expect(button('enviando…').disabled).toBe(true);
    expect(button('Fechar').disabled).toBe(true);
    await act(async () => finish());
    expect(button('Salvar no notebook').disabled).toBe(false);
  });

  it('stays open with its strokes when saving fails', async () => {
    const onSave = vi.fn(() => Promise.reject(new Error('recusado')));
    const onClose = vi.fn();
    render(<HandwritingCanvas onSave={onSave} onClose={onClose} />);
    scribble();
    await act(async () => fireEvent.click(button('Salvar no notebook')));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onClose).not.toHaveBeenCalled();
    expect(button('Salvar no notebook').disabled).toBe(false);
    expect(button('Desfazer').disabled).toBe(false);
  });

  it('cycles the input mode, opens the calculator, and picks a pen that turns the eraser off', () => {
    render(<HandwritingCanvas onSave={vi.fn()} onClose={vi.fn()} />);
    fireEvent.click(screen.getByTitle('Dedo funciona até a caneta ser detectada; depois, só caneta'));
    expect(screen.getByText(/Só a caneta escreve/)).toBeTruthy();
    fireEvent.click(screen.getByTitle('Ignora qualquer toque: apoie a mão à vontade'));
    expect(screen.getByText(/Escreva com o dedo\./)).toBeTruthy();
    fireEvent.click(button('Calculadora científica'));
    expect(screen.getByRole('region', { name: 'Calculadora científica' })).toBeTruthy();
    fireEvent.click(button('Borracha'));
    expect(button('Borracha').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(button('rosa'));
    expect(button('Borracha').getAttribute('aria-pressed')).toBe('false');
    expect(button('rosa').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(button('Traço 8px'));
    expect(button('Traço 8px').getAttribute('aria-pressed')).toBe('true');
  });

  it('closes on Escape, but not on the Escape of another dialog, and gives the page back its text selection', () => {
    const onClose = vi.fn();
    const { unmount } = render(<HandwritingCanvas onSave={vi.fn()} onClose={onClose} />);
    expect(document.documentElement.classList.contains('is-inking')).toBe(true);
    const alert = document.createElement('div');
    alert.setAttribute('role', 'dialog');
    alert.append(document.createElement('button'));
    document.body.append(alert);
    fireEvent.keyDown(alert.firstChild as Element, { key: 'Escape' });
    alert.remove();
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    unmount();
    expect(document.documentElement.classList.contains('is-inking')).toBe(false);
  });
});
