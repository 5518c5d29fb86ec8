import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import { SERVER_UNREACHABLE_MESSAGE } from './apiError';
import type { FakeHost } from '../testing/fakeHost';

const ana = { token: 't-ana', user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' };

let host: FakeHost;
let fetchMock: ReturnType<typeof vi.fn>;
let unauthorized: unknown[];
const onUnauthorized = (event: Event) => unauthorized.push((event as CustomEvent).detail);

function answer(status: number, body?: unknown, init: ResponseInit = {}): Response {
  const text = body === undefined ? null : typeof body === 'string' ? body : JSON.stringify(body);
  return new Response(text, { status, ...init });
}

/** Fresh modules, with Ana signed in unless `signedIn` is false. */
async function load(signedIn = true) {
  const session = await import('../session/session');
  if (signedIn) await session.saveSignIn(ana);
  const { apiRequest, apiStream, requireUserId } = await import('./apiRequest');
  // The error texts of the same fresh modules, which know the failures that request marked.
  const { errorText } = await import('./apiError');
  return { session, apiRequest, apiStream, requireUserId, errorText };
}

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  host = installFakeHost();
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  unauthorized = [];
  window.addEventListener('auth:unauthorized', onUnauthorized);
});

afterEach(() => {
  window.removeEventListener('auth:unauthorized', onUnauthorized);
  host.uninstall();
});

describe('apiRequest', () => {
  it('sends the path under the API base with a JSON content type and the bearer token, and answers the JSON body', async () => {
    const { apiRequest } = await load();
    fetchMock.mockResolvedValue(answer(200, { cards: [] }));
    await expect(apiRequest('/board', { method: 'POST', body: '{}' })).resolves.toEqual({ cards: [] });
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:8420/api/v1/board');
    expect(init.method).toBe('POST');
    expect(Object.fromEntries(new Headers(init.headers))).toEqual({
      'content-type': 'application/json',
      authorization: 'Bearer t-ana',
    });
  });

  it.each([
    ['form data gets no content type, so the web view sets the boundary', { body: new FormData() }, {
      authorization: 'Bearer t-ana',
    }],
    ['the caller\'s headers win over the content type', { body: 'x', headers: { 'Content-Type': 'text/plain', 'X-Job': '7' } }, {
      'content-type': 'text/plain',
      'x-job': '7',
      authorization: 'Bearer t-ana',
    }],
    ['the bearer token wins over the caller\'s', { body: '{}', headers: { Authorization: 'Bearer other' } }, {
      'content-type': 'application/json',
      authorization: 'Bearer t-ana',
    }],
    ['a request without a body gets no content type, so a plain read needs no preflight', {}, {
      authorization: 'Bearer t-ana',
    }],
  ])('headers: %s', async (_case, options, headers) => {
    const { apiRequest } = await load();
    fetchMock.mockResolvedValue(answer(200, {}));
    await apiRequest('/x', options);
    const [, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(Object.fromEntries(new Headers(init.headers))).toEqual(headers);
  });

  it('sends no bearer token when nobody is signed in', async () => {
    const { apiRequest } = await load(false);
    fetchMock.mockResolvedValue(answer(200, {}));
    await apiRequest('/x');
    const [, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(new Headers(init.headers).has('authorization')).toBe(false);
  });

  it('answers null for 204 and binary data when asked for a blob', async () => {
    const { apiRequest } = await load();
    fetchMock.mockResolvedValueOnce(answer(204));
    await expect(apiRequest('/board/cards/1', { method: 'DELETE' })).resolves.toBeNull();
    fetchMock.mockResolvedValueOnce(answer(200, 'RIFF', { headers: { 'Content-Type': 'audio/wav' } }));
    const audio = (await apiRequest('/audio', { responseType: 'blob' })) as Blob;
    expect(audio.type).toBe('audio/wav');
    expect(await audio.text()).toBe('RIFF');
  });

  describe('a streamed answer', () => {
    it('answers the body as a byte stream to read as it arrives', async () => {
      const { apiStream } = await load();
      fetchMock.mockResolvedValue(answer(200, 'data: 1\n\n', { headers: { 'Content-Type': 'text/event-stream' } }));
      const stream = await apiStream('/run', { method: 'POST' });
      expect(await new Response(stream).text()).toBe('data: 1\n\n');
    });

    it.each([
      ['an answer without a body', answer(200), 200],
      ['an empty answer', answer(204), 204],
    ])('refuses %s with its status', async (_case, response, status) => {
      const { apiStream } = await load();
      fetchMock.mockResolvedValue(response);
      await expect(apiStream('/run')).rejects.toMatchObject({ name: 'ApiError', status, detail: undefined });
    });

    it('raises a refusal with the server\'s detail before any stream is read', async () => {
      const { apiStream } = await load();
      fetchMock.mockResolvedValue(answer(503, { detail: 'Agente ocupado' }));
      await expect(apiStream('/run')).rejects.toMatchObject({ message: 'Agente ocupado', status: 503 });
    });
  });

  describe('outside the session', () => {
    it('sends no bearer token of the session, keeping one the caller gives', async () => {
      const { apiRequest } = await load();
      fetchMock.mockImplementation(async () => answer(200, {}));
      await apiRequest('/auth/config', { withoutSession: true });
      await apiRequest('/auth/support/end', { withoutSession: true, headers: { Authorization: 'Bearer support' } });
      const sentAuthorization = fetchMock.mock.calls.map(([, init]) => new Headers((init as RequestInit).headers).get('authorization'));
      expect(sentAuthorization).toEqual([null, 'Bearer support']);
    });

    it('takes a 401 as an ordinary refusal with the server\'s words and signs nobody out', async () => {
      const { apiRequest } = await load();
      fetchMock.mockResolvedValue(answer(401, { detail: 'Email ou senha inválidos' }));
      await expect(apiRequest('/auth/login', { withoutSession: true })).rejects.toMatchObject({
        message: 'Email ou senha inválidos',
        status: 401,
      });
      expect(unauthorized).toEqual([]);
    });

    it('keeps an answer that arrives after the session changed', async () => {
      const { apiRequest, session } = await load(false);
      let respond!: (response: Response) => void;
      fetchMock.mockReturnValue(new Promise<Response>((resolve) => (respond = resolve)));
      const request = apiRequest('/auth/login', { withoutSession: true });
      await session.saveSignIn(ana);
      respond(answer(200, { token: 't-ana' }));
      await expect(request).resolves.toEqual({ token: 't-ana' });
    });
  });

  it('signs out on 401 and raises "Unauthorized"', async () => {
    const { apiRequest } = await load();
    fetchMock.mockResolvedValue(answer(401, { detail: 'Token expirado' }));
    await expect(apiRequest('/board')).rejects.toMatchObject({ name: 'ApiError', message: 'Unauthorized', status: 401 });
    expect(unauthorized).toEqual([{ status: 401 }]);
  });

  it.each([
    ['a text detail', answer(404, { detail: 'Cartão não encontrado' }), 'Cartão não encontrado', 'Cartão não encontrado'],
    [
      'a validation list',
      answer(422, { detail: [{ loc: ['body', 'title'], msg: 'field required' }, { loc: ['body', 'due'], msg: 'bad date' }] }),
      'field required\nbad date',
      [{ loc: ['body', 'title'], msg: 'field required' }, { loc: ['body', 'due'], msg: 'bad date' }],
    ],
    ['an object with a message', answer(409, { detail: { message: 'Já existe', code: 'dup' } }), 'Já existe', {
      message: 'Já existe',
      code: 'dup',
    }],
    ['no detail', answer(500, { error: 'x' }), 'O servidor não atendeu o pedido. Tente novamente.', undefined],
    ['a body that is not JSON', answer(502, '<html>', { statusText: 'Bad Gateway' }), 'O servidor não atendeu o pedido. Tente novamente.', undefined],
  ])('raises the server\'s error from %s', async (_case, response, message, detail) => {
    const { apiRequest } = await load();
    fetchMock.mockResolvedValue(response);
    const failure = await apiRequest('/x').catch((error: unknown) => error);
    expect(failure).toMatchObject({ name: 'ApiError', message, status: response.status });
    expect((failure as { detail: unknown }).detail).toEqual(detail);
    expect(unauthorized).toEqual([]);
  });

  it('raises the web view\'s own error when the server cannot be reached, told in Portuguese', async () => {
    const { apiRequest, errorText } = await load();
    fetchMock.mockRejectedValue(new TypeError('Load failed'));
    const failure = await apiRequest('/x').catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(TypeError);
    expect(failure).not.toHaveProperty('status');
    expect(errorText(failure)).toBe(SERVER_UNREACHABLE_MESSAGE);
  });

  it('leaves an aborted request and a failure of its own code as they are', async () => {
    const { apiRequest, errorText } = await load();
    const stop = new AbortController();
    stop.abort();
    const aborted = new DOMException('The operation was aborted.', 'AbortError');
    fetchMock.mockRejectedValue(aborted);
    const failure = await apiRequest('/x', { signal: stop.signal }).catch((error: unknown) => error);
    expect(failure).toBe(aborted);
    expect(errorText(failure)).toBe('The operation was aborted.');
    expect(errorText(new TypeError('x is undefined'))).toBe('x is undefined');
  });

  describe('when the session changes while the request runs', () => {
    it.each([
      ['signed out before the answer came', 'headers'],
      ['signed out while the body was read', 'body'],
    ])('throws the answer away with 499 when %s', async (_case, moment) => {
      const { apiRequest, session } = await load();
      let respond!: (response: Response) => void;
      fetchMock.mockReturnValue(new Promise<Response>((resolve) => (respond = resolve)));
      const request = apiRequest('/board');
      if (moment === 'headers') {
        void session.signOut();
        respond(answer(200, { cards: ['of Ana'] }));
      } else {
        const response = answer(200, { cards: ['of Ana'] });
        const json = response.json.bind(response);
        response.json = async () => {
          void session.signOut();
          return json();
        };
        respond(response);
      }
      await expect(request).rejects.toMatchObject({
        message: 'A sessão mudou durante a solicitação.',
        status: 499,
      });
    });

    it('throws the answer away when another account signed in meanwhile, even for an error', async () => {
      const { apiRequest, session } = await load();
      let respond!: (response: Response) => void;
      fetchMock.mockReturnValue(new Promise<Response>((resolve) => (respond = resolve)));
      const request = apiRequest('/board');
      await session.saveSignIn({ ...ana, token: 't-bia', user_id: 'u-bia' });
      respond(answer(401));
      await expect(request).rejects.toMatchObject({ status: 499 });
      expect(unauthorized).toEqual([]);
    });
  });
});

describe('requireUserId', () => {
  it('answers the signed-in user\'s id', async () => {
    const { requireUserId } = await load();
    expect(requireUserId()).toBe('u-ana');
  });

  it('signs out and raises when there is no user', async () => {
    const { requireUserId } = await load(false);
    expect(() => requireUserId()).toThrow('Sessão sem usuário — entre novamente');
    expect(unauthorized).toEqual([{ status: 401 }]);
  });
});
