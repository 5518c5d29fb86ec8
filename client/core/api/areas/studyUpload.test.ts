import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../testing/fakeHost';
import type { FakeHost } from '../../testing/fakeHost';

let host: FakeHost;
let fetchMock: ReturnType<typeof vi.fn>;

async function load() {
  const session = await import('../../session/session');
  await session.saveSignIn({ token: 't-ana', user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' });
  return import('./studyUpload');
}

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  host = installFakeHost();
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
});

afterEach(() => {
  host.uninstall();
});

describe('uploading a source file', () => {
  it('sends the file as form data with the bearer token and the web view\'s own content type', async () => {
    const { uploadTrackSourceFile } = await load();
    fetchMock.mockResolvedValue(new Response(JSON.stringify({ id: 's1' }), { status: 201 }));
    await expect(uploadTrackSourceFile('/study/tracks/1/sources', new Blob(['%PDF']), 'notas.pdf')).resolves.toEqual({ id: 's1' });
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe('http://127.0.0.1:8420/api/v1/study/tracks/1/sources');
    expect(Object.fromEntries(new Headers(init.headers))).toEqual({ authorization: 'Bearer t-ana' });
    expect((init.body as FormData).get('file')).toMatchObject({ name: 'notas.pdf' });
  });

  it.each([
    ['the server\'s words', new Response(JSON.stringify({ detail: 'Formato não suportado' }), { status: 415 }), 'Formato não suportado'],
    ['a body too large for the server', new Response('<html>', { status: 413 }), 'arquivo grande demais para o servidor'],
    ['a server being replaced', new Response('{}', { status: 502 }), 'servidor indisponível (deploy em andamento?)'],
    ['any other status', new Response('{}', { status: 500 }), 'falha 500'],
  ])('names a refusal by %s', async (_case, response, message) => {
    const { uploadTrackSourceFile } = await load();
    fetchMock.mockResolvedValue(response);
    await expect(uploadTrackSourceFile('/x', new Blob(['a']))).rejects.toMatchObject({ name: 'ApiError', message, status: response.status });
  });

  it('leaves an expired session to the API client, which signs the user out', async () => {
    const { uploadTrackSourceFile } = await load();
    fetchMock.mockResolvedValue(new Response('{}', { status: 401 }));
    await expect(uploadTrackSourceFile('/x', new Blob(['a']))).rejects.toMatchObject({ message: 'Unauthorized', status: 401 });
  });
});
