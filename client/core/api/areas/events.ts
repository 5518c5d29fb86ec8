import { apiBaseUrl } from '../../config/api';
import { apiRequest } from '../apiRequest';

const EVENTS_STREAM_PATH = '/events/stream';
const EVENTS_STREAM_TICKET_PATH = '/events/stream/ticket';

interface StreamTicketAnswer {
  ticket?: unknown;
}

export const eventsApi = {
  /**
   * A single-use ticket that opens one event stream, asked for with the session's token. An event
   * source sends no headers, so what opens it rides in the URL: a short-lived ticket, never the token.
   */
  getEventsStreamTicket: async (): Promise<string> => {
    const answer = await apiRequest<StreamTicketAnswer>(EVENTS_STREAM_TICKET_PATH, { method: 'POST' });
    if (typeof answer?.ticket !== 'string') throw new Error('stream ticket missing from the answer');
    return answer.ticket;
  },
  /** The live event stream's address for a ticket. */
  eventsStreamUrl: (ticket: string) => `${apiBaseUrl()}${EVENTS_STREAM_PATH}?ticket=${encodeURIComponent(ticket)}`,
};
