import type { StreamSource } from './EventStream';

/**
 * An event source that first gets a single-use ticket and then opens the real source with it.
 * Listeners added meanwhile are handed on; a source closed before the ticket comes is never
 * opened; a ticket that cannot be had, or a source that cannot be opened with it, reads as the
 * source's own 'error', so the stream backs off and tries again with a new ticket.
 */
export function openTicketedSource(
  getTicket: () => Promise<string>,
  openWithTicket: (ticket: string) => StreamSource,
): StreamSource {
  const listeners: [string, (event: MessageEvent) => void][] = [];
  let inner: StreamSource | null = null;
  let closed = false;
  const fail = () => {
    if (closed) return;
    for (const [type, listener] of listeners) if (type === 'error') listener(new MessageEvent('error'));
  };
  getTicket().then((ticket) => {
    if (closed) return;
    try {
      inner = openWithTicket(ticket);
    } catch {
      fail();
      return;
    }
    for (const [type, listener] of listeners) inner.addEventListener(type, listener);
  }, fail);
  return {
    addEventListener(type, listener) {
      listeners.push([type, listener]);
      inner?.addEventListener(type, listener);
    },
    close() {
      closed = true;
      inner?.close();
    },
  };
}
