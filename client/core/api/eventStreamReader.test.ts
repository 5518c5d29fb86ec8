import { describe, expect, it } from 'vitest';
import { readEventStream } from './eventStreamReader';
import type { EventSourceMessage } from './eventStreamReader';

const encoder = new TextEncoder();

/** A byte stream of the chunks; `cut` makes it fail after them instead of ending. */
function streamOf(chunks: (string | Uint8Array)[], { cut = false } = {}): ReadableStream<Uint8Array> {
  const pending = [...chunks];
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      const chunk = pending.shift();
      if (chunk !== undefined) controller.enqueue(typeof chunk === 'string' ? encoder.encode(chunk) : chunk);
      else if (cut) controller.error(new TypeError('network error'));
      else controller.close();
    },
  });
}

async function read(chunks: (string | Uint8Array)[], options?: { cut?: boolean }): Promise<EventSourceMessage[]> {
  const messages: EventSourceMessage[] = [];
  await readEventStream(streamOf(chunks, options), (message) => messages.push(message));
  return messages;
}

describe('reading a server-sent event stream', () => {
  it('joins data over several lines and keeps the event name and id', async () => {
    const messages = await read(['event: delta\nid: 7\ndata: {"a":\ndata: 1}\n\n', 'data: dois\n\n']);
    expect(messages).toEqual([
      { event: 'delta', id: '7', data: '{"a":\n1}' },
      { event: undefined, id: undefined, data: 'dois' },
    ]);
  });

  it('passes over comments, retry hints and events without data', async () => {
    const messages = await read([': keep-alive\n\n', 'retry: 3000\n\n', 'event: ping\n\n', 'retry: 10\ndata: ok\n\n']);
    expect(messages.map((message) => message.data)).toEqual(['ok']);
  });

  it('reassembles events cut anywhere across chunks, carriage returns and multi-byte characters included', async () => {
    const accented = encoder.encode('data: ação\r\n\r\n');
    const chunks = ['da', 'ta: um\r', '\n\r\n', accented.slice(0, 9), accented.slice(9)];
    expect((await read(chunks)).map((message) => message.data)).toEqual(['um', 'ação']);
  });

  it('ends quietly when the stream breaks, keeping what arrived and dropping an unfinished event', async () => {
    const messages = await read(['data: inteiro\n\n', 'data: pela met'], { cut: true });
    expect(messages.map((message) => message.data)).toEqual(['inteiro']);
  });

  it('raises the abort when the reader aborted the stream', async () => {
    const controller = new AbortController();
    const stream = new ReadableStream<Uint8Array>({
      start(streamController) {
        controller.signal.addEventListener('abort', () => streamController.error(new DOMException('Aborted', 'AbortError')));
      },
    });
    const reading = readEventStream(stream, () => undefined, controller.signal);
    controller.abort();
    await expect(reading).rejects.toMatchObject({ name: 'AbortError' });
  });
});
