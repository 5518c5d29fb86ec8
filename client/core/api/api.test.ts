import { beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from './api';

let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  fetchMock = vi.fn().mockResolvedValue(new Response('{}'));
  vi.stubGlobal('fetch', fetchMock);
});

function sent(): { url: string; method: string | undefined; body: unknown } {
  const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
  return { url, method: init.method, body: init.body };
}

describe('the API catalogue', () => {
  it.each([
    ['getModules', () => api.getModules(), { url: 'http://127.0.0.1:8420/api/v1/modules', method: undefined, body: undefined }],
    ['admin without a body', () => api.admin('GET', 'access'), {
      url: 'http://127.0.0.1:8420/api/v1/admin/access',
      method: 'GET',
      body: undefined,
    }],
    ['admin with a body', () => api.admin('POST', 'users/u-7/role', { role: 'staff', note: undefined }), {
      url: 'http://127.0.0.1:8420/api/v1/admin/users/u-7/role',
      method: 'POST',
      body: '{"role":"staff"}',
    }],
  ])('%s', async (_case, call, request) => {
    await call();
    expect(sent()).toEqual(request);
  });

  it('names the event stream\'s address with its ticket in the query, never the token', () => {
    expect(api.eventsStreamUrl('a+b/c=')).toBe('http://127.0.0.1:8420/api/v1/events/stream?ticket=a%2Bb%2Fc%3D');
  });
});
