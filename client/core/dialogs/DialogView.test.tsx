import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { DialogOptions } from './dialogRequest';
import { DialogView } from './DialogView';
import { useDialog } from './useDialog';
import type { DialogState } from './useDialog';

let state: DialogState;

function Page() {
  state = useDialog();
  return <DialogView dialog={state.dialog} onConfirm={state.handleConfirm} onCancel={state.handleCancel} />;
}

/** Opens a dialog and collects every answer it gives. */
async function open(type: 'alert' | 'confirm', message = 'Apagar a nota?', options?: DialogOptions) {
  render(<Page />);
  const answers: boolean[] = [];
  await act(async () => {
    void (type === 'alert' ? state.showAlert(message, options) : state.showConfirm(message, options)).then((a) =>
      answers.push(a),
    );
  });
  return answers;
}

const settle = () => act(async () => undefined);
const dialogShown = () => screen.queryByRole('dialog') !== null;

afterEach(cleanup);

describe('the shared dialog', () => {
  it.each([
    ['alert', 'Escape', [false]],
    ['alert', 'Enter', [true]],
    ['confirm', 'Escape', [false]],
  ] as const)('answers a %s dismissed with %s with %j and closes', async (type, key, expected) => {
    const answers = await open(type);
    fireEvent.keyDown(window, { key });
    await settle();
    expect(answers).toEqual(expected);
    expect(dialogShown()).toBe(false);
  });

  it('leaves a confirm open on Enter: only a button agrees to a question', async () => {
    const answers = await open('confirm');
    fireEvent.keyDown(window, { key: 'Enter' });
    await settle();
    expect(answers).toEqual([]);
    expect(dialogShown()).toBe(true);
  });

  it.each([
    ['alert', 'the backdrop', [true]],
    ['confirm', 'the backdrop', [false]],
    ['alert', 'the close button', [true]],
    ['confirm', 'the close button', [false]],
  ] as const)('answers a %s closed with %s with %j', async (type, what, expected) => {
    const answers = await open(type);
    const target = what === 'the backdrop' ? screen.getByTestId('dialog-backdrop') : screen.getByRole('button', { name: 'Fechar' });
    fireEvent.click(target);
    await settle();
    expect(answers).toEqual(expected);
    expect(dialogShown()).toBe(false);
  });

  it('answers once even when dismissed twice', async () => {
    const answers = await open('confirm');
    fireEvent.click(screen.getByRole('button', { name: 'Confirmar' }));
    fireEvent.keyDown(window, { key: 'Escape' });
    await settle();
    expect(answers).toEqual([true]);
  });

  it('shows an alert with its defaults and focuses its button', async () => {
    await open('alert', 'Linha 1\nLinha 2');
    expect(screen.getByRole('heading').textContent).toBe('Erro');
    expect(screen.getByRole('dialog').textContent).toContain('Linha 1\nLinha 2');
    expect(screen.queryByRole('button', { name: 'Cancelar' })).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'OK' }));
  });

  it('keeps an empty title empty and uses the labels given', async () => {
    await open('confirm', 'Sair?', { title: '', confirmLabel: 'Sair', cancelLabel: 'Ficar' });
    expect(screen.getByRole('heading').textContent).toBe('');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Ficar' }));
    expect(screen.getByRole('button', { name: 'Sair' })).toBeTruthy();
  });

  it.each([
    [true, 'n-btn-danger', 'is-bad'],
    [false, 'n-btn-primary', 'is-warn'],
  ])('with destructive %s shows the %s button and the %s icon', async (destructive, buttonClass, iconClass) => {
    await open('confirm', 'Apagar?', { destructive });
    expect(screen.getByRole('button', { name: 'Confirmar' }).className).toContain(buttonClass);
    expect(screen.getByRole('dialog').querySelector('.qv-dialog-icon')?.className).toContain(iconClass);
  });

  it('keeps Tab among its buttons and gives the focus back to what opened it', async () => {
    const opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
    await open('confirm');
    const cancel = screen.getByRole('button', { name: 'Cancelar' });
    const close = screen.getByRole('button', { name: 'Fechar' });
    const confirm = screen.getByRole('button', { name: 'Confirmar' });
    expect(document.activeElement).toBe(cancel);
    confirm.focus();
    fireEvent.keyDown(confirm, { key: 'Tab' });
    expect(document.activeElement).toBe(close);
    fireEvent.keyDown(close, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(confirm);

    fireEvent.keyDown(window, { key: 'Escape' });
    await settle();
    expect(dialogShown()).toBe(false);
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it('replaces an open dialog with a newer one and answers only the newer', async () => {
    const first = await open('confirm', 'Primeira?');
    const second: boolean[] = [];
    await act(async () => {
      void state.showAlert('Segunda').then((a) => second.push(a));
    });
    expect(screen.getByRole('dialog').textContent).toContain('Segunda');
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    await settle();
    expect(second).toEqual([true]);
    expect(first).toEqual([]);
  });
});
