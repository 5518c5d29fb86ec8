import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DictationField } from './DictationField';
import { installFakeMicrophone, installFakeRecogniser, removeFakeRecogniser } from '../testing/fakeSpeech';
import type { FakeMicrophone, FakeRecogniser } from '../testing/fakeSpeech';

const PERMISSION = 'Permita o microfone nas configurações para usar o ditado.';
const STOPPED = 'O reconhecimento parou. Você pode gravar novamente para transcrever.';

function Field({ initial = '', disabled = false, kind }: { initial?: string; disabled?: boolean; kind?: 'input' }) {
  const [value, setValue] = useState(initial);
  const onChange = (change: { target: { value: string } }) => setValue(change.target.value);
  return kind === 'input' ? (
    <DictationField kind="input" aria-label="Campo" value={value} onChange={onChange} disabled={disabled} />
  ) : (
    <DictationField aria-label="Campo" value={value} onChange={onChange} disabled={disabled} />
  );
}

const text = () => screen.getByRole('textbox', { name: 'Campo' }) as HTMLTextAreaElement;
const mic = (name: string) => screen.getByRole('button', { name });
/** Lets timers, frames and the awaited steps of the engine run. */
const flush = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

let made: FakeRecogniser[];
let microphone: FakeMicrophone | null = null;
let fetchMock: ReturnType<typeof vi.fn>;
let respond: (response: Response) => void;
let rejectCall: (error: Error) => void;

function setHidden(hidden: boolean) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}

/** Renders the field with its caret at `caret` and starts a dictation through the web view's recogniser. */
async function listeningAt(initial: string, caret: number): Promise<FakeRecogniser> {
  render(<Field initial={initial} />);
  text().focus();
  text().setSelectionRange(caret, caret);
  fireEvent.click(mic('Ditar mensagem'));
  await flush();
  const recogniser = made.at(-1)!;
  act(() => recogniser.begin());
  return recogniser;
}

beforeEach(() => {
  vi.useFakeTimers();
  made = installFakeRecogniser();
  fetchMock = vi.fn(
    () =>
      new Promise<Response>((resolve, reject) => {
        respond = resolve;
        rejectCall = reject;
      }),
  );
  vi.stubGlobal('fetch', fetchMock);
});

afterEach(() => {
  cleanup();
  microphone?.uninstall();
  microphone = null;
  removeFakeRecogniser();
  Reflect.deleteProperty(document, 'visibilityState');
  vi.useRealTimers();
});

describe('the dictation field', () => {
  it('puts the dictated words at the caret, then gives the field back its focus with the caret after them', async () => {
    render(<Field initial="abcdef" />);
    expect(mic('Ditar mensagem')).toHaveProperty('ariaPressed', 'false');
    text().focus();
    text().setSelectionRange(3, 3);
    fireEvent.click(mic('Ditar mensagem'));
    expect(mic('Ditar mensagem')).toHaveProperty('disabled', true);
    expect(screen.getByText('Preparando o microfone…')).toBeTruthy();
    await flush();
    const recogniser = made[0]!;

    act(() => recogniser.begin());
    const stop = mic('Parar ditado');
    expect(stop).toHaveProperty('ariaPressed', 'true');
    expect(stop).toHaveProperty('disabled', false);
    expect(text().getAttribute('aria-describedby')).toBe(screen.getByText('Pode falar · Reconhecimento do navegador').id);
    act(() => recogniser.hear('ola'));
    expect(screen.getByText('ola')).toBeTruthy();

    stop.focus();
    fireEvent.click(stop);
    expect(mic('Ditar mensagem')).toHaveProperty('disabled', true);
    act(() => recogniser.end());
    expect(text().value).toBe('abc ola def');
    expect(screen.queryByRole('button', { name: 'Cancelar ditado' })).toBeNull();
    expect(text().hasAttribute('aria-describedby')).toBe(false);

    expect(document.activeElement).not.toBe(text());
    await flush(20);
    expect(document.activeElement).toBe(text());
    expect(text().selectionStart).toBe(8);
    expect(text().selectionEnd).toBe(8);
  });

  it('records for the server where the web view has no recogniser, and puts the text after what was typed meanwhile', async () => {
    removeFakeRecogniser();
    microphone = installFakeMicrophone();
    render(<Field initial="abcdef" />);
    text().focus();
    text().setSelectionRange(3, 3);
    fireEvent.click(mic('Ditar mensagem'));
    await flush();
    expect(screen.getByText('Pode falar · Whisper')).toBeTruthy();
    microphone.recorders[0]!.slice(64);

    fireEvent.click(mic('Parar ditado'));
    await flush();
    expect(screen.getByText('Transcrevendo a gravação…')).toBeTruthy();
    expect(mic('Ditar mensagem')).toHaveProperty('disabled', true);
    expect(fetchMock).toHaveBeenCalledOnce();

    fireEvent.change(text(), { target: { value: 'texto novo' } });
    respond(new Response('{"text":"ola"}'));
    await flush();
    expect(text().value).toBe('texto novo ola');
  });

  it('hiding the window cancels the dictation, and its late words change nothing', async () => {
    const recogniser = await listeningAt('abc', 3);
    act(() => recogniser.hear('ola'));
    act(() => setHidden(true));

    expect(recogniser.aborted).toBe(true);
    expect(mic('Ditar mensagem')).toHaveProperty('disabled', false);
    expect(screen.queryByText('ola')).toBeNull();
    act(() => {
      recogniser.hear('ola', 'tarde');
      recogniser.end();
    });
    await flush(3_000);
    expect(text().value).toBe('abc');
  });

  it('"Cancelar ditado" drops what was heard and leaves the focus on the microphone', async () => {
    const recogniser = await listeningAt('abc', 3);
    act(() => recogniser.hear('ola'));
    mic('Cancelar ditado').focus();
    fireEvent.click(mic('Cancelar ditado'));
    expect(recogniser.aborted).toBe(true);
    expect(document.activeElement).toBe(mic('Ditar mensagem'));
    act(() => recogniser.end());
    expect(text().value).toBe('abc');
    expect(screen.queryByRole('button', { name: 'Cancelar ditado' })).toBeNull();
  });

  it('after a failure keeps what was heard, shows the error as an alert, and records for the server from then on', async () => {
    const recogniser = await listeningAt('abc', 3);
    act(() => recogniser.hear('meia frase'));
    act(() => recogniser.fail('network'));

    expect(text().value).toBe('abc meia frase');
    expect(screen.getByRole('alert').textContent).toBe(STOPPED);
    expect(text().getAttribute('aria-describedby')).toBe(screen.getByRole('alert').id);
    microphone = installFakeMicrophone();
    fireEvent.click(mic('Gravar para transcrever'));
    await flush();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(made).toHaveLength(1);
    expect(microphone.recorders).toHaveLength(1);
  });

  it('shows the permission text when the microphone is refused, leaving the text as it was', async () => {
    removeFakeRecogniser();
    microphone = installFakeMicrophone({ refusal: new DOMException('no', 'NotAllowedError') });
    render(<Field initial="rascunho" />);
    fireEvent.click(mic('Ditar mensagem'));
    await flush();
    expect(screen.getByRole('alert').textContent).toBe(PERMISSION);
    expect(text().value).toBe('rascunho');
    expect(mic('Gravar para transcrever')).toHaveProperty('disabled', false);
  });

  it.each([
    ['the server\'s own message when it refuses', () => respond(new Response('{"detail":"Transcrição indisponível neste servidor."}', { status: 503 })), 'Transcrição indisponível neste servidor.'],
    ['the general text when the server cannot be reached', () => rejectCall(new TypeError('Failed to fetch')), STOPPED],
  ])('a failed transcription shows %s and keeps the text', async (_case, answer, message) => {
    removeFakeRecogniser();
    microphone = installFakeMicrophone();
    render(<Field initial="rascunho" />);
    fireEvent.click(mic('Ditar mensagem'));
    await flush();
    microphone.recorders[0]!.slice(64);
    fireEvent.click(mic('Parar ditado'));
    await flush();
    answer();
    await flush();
    expect(screen.getByRole('alert').textContent).toBe(message);
    expect(text().value).toBe('rascunho');
  });

  it('is unusable while the field is disabled, and disabling the field cancels a dictation', async () => {
    const { rerender } = render(<Field disabled />);
    expect(mic('Ditar mensagem')).toHaveProperty('disabled', true);
    rerender(<Field />);
    fireEvent.click(mic('Ditar mensagem'));
    await flush();
    act(() => made[0]!.begin());
    act(() => made[0]!.hear('ola'));

    rerender(<Field disabled />);
    expect(made[0]!.aborted).toBe(true);
    expect(screen.queryByRole('button', { name: 'Cancelar ditado' })).toBeNull();
    act(() => made[0]!.end());
    expect(text().value).toBe('');
  });

  it('removing the field aborts its pending transcription', async () => {
    removeFakeRecogniser();
    microphone = installFakeMicrophone();
    const { unmount } = render(<Field />);
    fireEvent.click(mic('Ditar mensagem'));
    await flush();
    microphone.recorders[0]!.slice(64);
    fireEvent.click(mic('Parar ditado'));
    await flush();
    const [, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    unmount();
    expect(init.signal?.aborted).toBe(true);
  });

  it.each([
    ['a text area', undefined],
    ['a single-line field', 'input' as const],
  ])('%s that never had the focus takes the words at the end of its text', async (_case, kind) => {
    render(<Field kind={kind} initial="abc" />);
    expect(text().tagName).toBe(kind === 'input' ? 'INPUT' : 'TEXTAREA');
    text().setSelectionRange(0, 0);
    fireEvent.click(mic('Ditar mensagem'));
    await flush();
    act(() => {
      made[0]!.begin();
      made[0]!.hear('ola');
      made[0]!.end();
    });
    expect(text().value).toBe('abc ola');
  });
});
