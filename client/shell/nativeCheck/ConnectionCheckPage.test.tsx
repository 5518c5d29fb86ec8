import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ConnectionCheckPage } from './ConnectionCheckPage';

const UNREACHABLE = 'Não foi possível acessar a API nesta origem. Verifique conexão e CORS.';

let fetchMock: ReturnType<typeof vi.fn>;
let nativeErrors: string[];
const onNativeError = (event: Event) => nativeErrors.push((event as CustomEvent<string>).detail);

const pressCheck = () => act(async () => fireEvent.click(screen.getByRole('button', { name: 'Verificar conexão' })));

beforeEach(() => {
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  nativeErrors = [];
  window.addEventListener('native:error', onNativeError);
});

afterEach(() => {
  window.removeEventListener('native:error', onNativeError);
  cleanup();
  vi.useRealTimers();
});

describe('ConnectionCheckPage', () => {
  it('says what it will check and where, with a way back to the app', () => {
    render(<ConnectionCheckPage />);
    expect(screen.getByRole('heading').textContent).toBe('Prova técnica do tevra');
    for (const line of [
      'App: desktop',
      `Origem: ${window.location.origin}`,
      'API: http://127.0.0.1:8420/api/v1',
      'Esta verificação consulta somente a configuração pública do servidor.',
    ]) {
      expect(screen.getByText(line)).toBeTruthy();
    }
    expect(screen.getByRole('link', { name: 'Voltar para o app' }).getAttribute('href')).toBe('#/game');
  });

  it.each([
    [true, 'Conexão disponível. Cadastro público aberto.'],
    [false, 'Conexão disponível. Cadastro público fechado.'],
  ])('with sign-up %s on the server, reports the connection available', async (signup, text) => {
    fetchMock.mockResolvedValue(new Response(JSON.stringify({ signup_enabled: signup })));
    render(<ConnectionCheckPage />);
    await pressCheck();
    expect(screen.getByRole('status').textContent).toBe(text);
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:8420/api/v1/auth/config');
    expect([...new Headers(init.headers)]).toEqual([]);
    expect(nativeErrors).toEqual([]);
  });

  it.each([
    ['an HTTP error', () => Promise.resolve(new Response('{}', { status: 503 })), 'API respondeu HTTP 503.'],
    ['a network failure', () => Promise.reject(new TypeError('Load failed')), 'Load failed'],
  ])('after %s, says the API cannot be reached and reports why on the native error channel', async (_case, answer, why) => {
    fetchMock.mockImplementation(answer);
    render(<ConnectionCheckPage />);
    await pressCheck();
    expect(screen.getByRole('alert').textContent).toBe(UNREACHABLE);
    expect(nativeErrors).toEqual([why]);
  });

  it('shows "Verificando..." while it runs, and gives up after 15 seconds', async () => {
    vi.useFakeTimers();
    fetchMock.mockImplementation(
      (_url: string, init: RequestInit) =>
        new Promise((_resolve, reject) =>
          init.signal!.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))),
        ),
    );
    render(<ConnectionCheckPage />);
    await pressCheck();
    const button = screen.getByRole('button', { name: 'Verificando...' });
    expect(button).toHaveProperty('disabled', true);
    await act(async () => vi.advanceTimersByTime(14_999));
    expect(screen.queryByRole('alert')).toBeNull();
    await act(async () => vi.advanceTimersByTime(1));
    expect(screen.getByRole('alert').textContent).toBe(UNREACHABLE);
    expect(screen.getByRole('button', { name: 'Verificar conexão' })).toHaveProperty('disabled', false);
    expect(nativeErrors).toEqual(['aborted']);
  });
});
