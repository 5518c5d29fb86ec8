import { api } from '../api/api';
import { AUTH_UNAUTHORIZED_EVENT, NATIVE_RESUME_EVENT } from '../events';
import { sessionToken } from '../session/session';
import { EventStream } from './EventStream';
import { openTicketedSource } from './ticketedSource';

/** This window's live event stream. */
export const eventStream = new EventStream({
  token: sessionToken,
  open: () => openTicketedSource(api.getEventsStreamTicket, (ticket) => new EventSource(api.eventsStreamUrl(ticket))),
});

/**
 * Ties the stream to the window, once at boot: a refused session closes it, the window coming back
 * (host resume, network back) reopens it at once, and a page made visible again makes sure it is open.
 * Answers the way to stop.
 */
export function wireEventStream(stream: EventStream): () => void {
  const disconnect = () => stream.disconnect();
  const reconnect = () => stream.reconnect();
  const connectWhenVisible = () => {
    if (document.visibilityState === 'visible') stream.connect();
  };
  window.addEventListener(AUTH_UNAUTHORIZED_EVENT, disconnect);
  window.addEventListener(NATIVE_RESUME_EVENT, reconnect);
  window.addEventListener('online', reconnect);
  document.addEventListener('visibilitychange', connectWhenVisible);
  return () => {
    window.removeEventListener(AUTH_UNAUTHORIZED_EVENT, disconnect);
    window.removeEventListener(NATIVE_RESUME_EVENT, reconnect);
    window.removeEventListener('online', reconnect);
    document.removeEventListener('visibilitychange', connectWhenVisible);
  };
}
