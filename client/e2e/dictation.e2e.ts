import type { BrowserContext, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openAppPage, screenshots, signUpThroughLogin } from './appPage.ts';

const appOrigin = inject('appOrigin');
const run = Date.now().toString(36);
const bia = { name: 'Bia Falcão', email: `bia-${run}@example.com`, password: 'ditado-no-composer-7' };
const NO_RECORDING = 'Este ambiente não permite gravação. Você pode usar o ditado do teclado.';

let context: BrowserContext;
let page: Page;
let problems: string[];

const cell = () => page.locator('.tess-focus .assistant-page');
const composer = () => cell().getByRole('textbox', { name: 'Escreva sua mensagem…' });
const microphone = (name: string): Locator => cell().getByRole('button', { name, exact: true });

/** Loads the assistant's page afresh in `theme`. */
async function openAssistant(theme: string): Promise<void> {
  await page.evaluate((id) => localStorage.setItem('qv:theme-v1', id), theme);
  await page.goto(`${appOrigin}/#/architect`);
  await page.reload();
  await composer().waitFor();
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe(theme);
}

beforeAll(async () => {
  ({ context, page, problems } = await openAppPage());
  // The desktop web view has no speech recogniser: dictation records for the server there.
  await context.addInitScript(() => {
    delete (window as { SpeechRecognition?: unknown }).SpeechRecognition;
    delete (window as { webkitSpeechRecognition?: unknown }).webkitSpeechRecognition;
  });
  await page.setViewportSize({ width: 1400, height: 900 });
  await signUpThroughLogin(page, appOrigin, bia);
});

afterAll(async () => {
  await context?.close();
});

describe('dictation in the assistant\'s composer', () => {
  it('gives a 16 px field and a finger-sized microphone button that shows its focus', async () => {
    await openAssistant('noturno');
    const fontSize = await composer().evaluate((field) => parseFloat(getComputedStyle(field).fontSize));
    expect(fontSize).toBeGreaterThanOrEqual(16);
    const button = microphone('Ditar mensagem');
    const box = await button.boundingBox();
    expect(box?.width).toBeGreaterThanOrEqual(44);
    expect(box?.height).toBeGreaterThanOrEqual(44);
    expect(await button.getAttribute('aria-pressed')).toBe('false');

    await composer().focus();
    await page.keyboard.press('Tab');
    expect(await button.evaluate((element) => element === document.activeElement)).toBe(true);
    expect(await button.evaluate((element) => getComputedStyle(element).outlineStyle)).not.toBe('none');
    await page.screenshot({ path: `${screenshots}dictation-composer-focus.png` });
    expect(problems).toEqual([]);
  });

  it.each(['noturno', 'calmo', 'contraste'])(
    'without a microphone, says recording is not possible here and keeps the draft (theme "%s")',
    async (theme) => {
      await openAssistant(theme);
      await composer().fill('Rascunho que fica');
      await microphone('Ditar mensagem').click();
      const alert = cell().getByRole('alert');
      await alert.waitFor();
      expect(await alert.textContent()).toBe(NO_RECORDING);
      expect(await composer().inputValue()).toBe('Rascunho que fica');
      expect(await composer().getAttribute('aria-describedby')).toBe(await alert.getAttribute('id'));
      const colours = await alert.evaluate((element) => {
        const probe = document.createElement('span');
        probe.style.color = 'var(--bad-text)';
        element.append(probe);
        const expected = getComputedStyle(probe).color;
        probe.remove();
        return { shown: getComputedStyle(element).color, expected };
      });
      expect(colours.shown).toBe(colours.expected);
      await microphone('Gravar para transcrever').focus();
      await page.screenshot({ path: `${screenshots}dictation-error-${theme}.png` });
      expect(problems).toEqual([]);
    },
  );

  it('records, sends the whole recording to the server and shows what the server answered', async () => {
    await context.addInitScript(installSyntheticMicrophone);
    await openAssistant('noturno');
    await composer().fill('Nota:');
    const body = await dictateThroughServer('dictation');
    expect(body).toMatch(/name="audio"; filename="voice"\r\nContent-Type: audio\/webm/);
    expect(body.length).toBeGreaterThan(1_000);
  });

  // The context keeps every init script: the case that takes the recorder away comes last.
  it.each([
    ['offers a recorder that takes none of our types and cannot start', 'dictation-wav-unrunnable', refuseToRecord],
    ['has no recorder', 'dictation-wav', removeRecorder],
  ])('where the web view %s, sends a WAV file of its own and shows what the server answered', async (_case, shots, disable) => {
    await context.addInitScript(disable);
    await openAssistant('noturno');
    await composer().fill('Nota:');
    const body = await dictateThroughServer(shots);
    const part = /name="audio"; filename="voice"\r\nContent-Type: audio\/wav\r\n\r\n(RIFF[\s\S]{4}WAVEfmt )/.exec(body);
    expect(part?.[1]).toBeDefined();
    const header = Buffer.from(body.slice(part!.index + part![0].length - 16), 'latin1');
    // 16-bit mono PCM at 16 kHz, and about two and a half seconds of it.
    expect({ format: header.readUInt16LE(20), channels: header.readUInt16LE(22), rate: header.readUInt32LE(24), bits: header.readUInt16LE(34) }).toEqual({
      format: 1,
      channels: 1,
      rate: 16_000,
      bits: 16,
    });
    const dataBytes = header.readUInt32LE(40);
    expect(dataBytes).toBeGreaterThan(2 * 32_000);
    // The synthetic microphone's tone, not silence.
    const samples = Array.from({ length: dataBytes / 2 }, (_, index) => header.readInt16LE(44 + index * 2));
    expect(Math.max(...samples.map(Math.abs))).toBeGreaterThan(1_000);
  });
});

/** The desktop web view's recorder: it offers no type, and its default cannot start. */
function refuseToRecord(): void {
  MediaRecorder.isTypeSupported = () => false;
  MediaRecorder.prototype.start = () => {
    throw new DOMException('The MediaRecorder is unsupported on this platform', 'NotSupportedError');
  };
}

function removeRecorder(): void {
  delete (window as { MediaRecorder?: unknown }).MediaRecorder;
}

/** A synthetic microphone (a tone through the page's audio graph) in place of the missing device. */
function installSyntheticMicrophone(): void {
  navigator.mediaDevices.getUserMedia = async () => {
    const audio = new AudioContext();
    const tone = audio.createOscillator();
    const line = audio.createMediaStreamDestination();
    tone.connect(line);
    tone.start();
    return line.stream;
  };
}

/**
 * Dictates for about 2.5 s into the composer, which holds "Nota:", with the real recorder, request
 * and server; checks the listening and transcribing states and that the page shows the server's
 * answer (the text, or its refusal with the draft kept). Gives the request's body as latin1 text.
 */
async function dictateThroughServer(shots: string): Promise<string> {
  let release: () => void = () => undefined;
  const held = new Promise<void>((resolve) => (release = resolve));
  await page.route('**/voice/transcribe', async (route) => {
    await held;
    await route.continue();
  });

  await microphone('Ditar mensagem').click();
  await cell().getByText('Pode falar · Whisper').waitFor();
  expect(await microphone('Parar ditado').getAttribute('aria-pressed')).toBe('true');
  await cell().getByRole('button', { name: 'Cancelar ditado' }).waitFor();
  await page.screenshot({ path: `${screenshots}${shots}-listening.png` });
  await page.waitForTimeout(2_500);

  const sent = page.waitForRequest((request) => request.url().endsWith('/voice/transcribe'));
  const answered = page.waitForResponse((response) => response.url().endsWith('/voice/transcribe'));
  await microphone('Parar ditado').click();
  await cell().getByText('Transcrevendo a gravação…').waitFor();
  expect(await microphone('Ditar mensagem').isDisabled()).toBe(true);
  await page.screenshot({ path: `${screenshots}${shots}-transcribing.png` });

  const request = await sent;
  expect(request.method()).toBe('POST');
  expect(request.headers()['content-type']).toMatch(/^multipart\/form-data; boundary=/);
  const body = request.postDataBuffer()?.toString('latin1') ?? '';
  release();

  const response = await answered;
  const answer = (await response.json()) as { text?: string; detail?: string };
  if (response.ok()) {
    await expect.poll(() => composer().inputValue()).toBe(`Nota: ${answer.text?.trim()}`);
  } else {
    const alert = cell().getByRole('alert');
    await alert.waitFor();
    expect(await alert.textContent()).toBe(answer.detail);
    expect(await composer().inputValue()).toBe('Nota:');
  }
  await page.screenshot({ path: `${screenshots}${shots}-answered.png` });
  await page.unroute('**/voice/transcribe');
  expect(problems).toEqual([]);
  return body;
}
