import { beforeEach, expect, it, vi } from 'vitest';
import { api } from '../api';

let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  fetchMock = vi.fn().mockResolvedValue(new Response('{"text":"olá"}'));
  vi.stubGlobal('fetch', fetchMock);
});

it('sends the recording as form data under "audio", named "voice", with its media type and the caller\'s signal', async () => {
  const signal = new AbortController().signal;
  const answer = await api.transcribeVoice(new Blob(['0123'], { type: 'audio/ogg;codecs=opus' }), signal);

  const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit & { headers: Headers }];
  expect(url).toBe('http://127.0.0.1:8420/api/v1/voice/transcribe');
  expect(init.method).toBe('POST');
  expect(init.signal).toBe(signal);
  expect(init.headers.has('Content-Type')).toBe(false);
  const audio = (init.body as FormData).get('audio') as File;
  expect(audio.name).toBe('voice');
  expect(audio.type).toBe('audio/ogg;codecs=opus');
  expect(await audio.text()).toBe('0123');
  expect(answer).toEqual({ text: 'olá' });
});
