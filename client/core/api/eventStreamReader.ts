import { createParser } from 'eventsource-parser';
import type { EventSourceMessage } from 'eventsource-parser';

export type { EventSourceMessage };

/**
 * Reads a server-sent event stream to its end and hands each message to `onMessage` in arrival
 * order: its data (lines joined by newlines), its event name and its id. Comments and `retry:` are
 * understood and pass by. A stream that breaks while it is read simply ends here, so the caller
 * judges by what arrived; a read the caller aborted raises the abort.
 */
export async function readEventStream(
  stream: ReadableStream<Uint8Array>,
  onMessage: (message: EventSourceMessage) => void,
  signal?: AbortSignal,
): Promise<void> {
  const reader = stream.getReader();
  const decoder = new TextDecoder();
  const parser = createParser({ onEvent: onMessage });
  for (;;) {
    let chunk: ReadableStreamReadResult<Uint8Array>;
    try {
      chunk = await reader.read();
    } catch (error) {
      if (signal?.aborted) throw error;
      return;
    }
    if (chunk.done) break;
    parser.feed(decoder.decode(chunk.value, { stream: true }));
  }
  parser.feed(decoder.decode());
}
