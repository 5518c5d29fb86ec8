import { apiBaseUrl } from '../../config/api';

const EVENTS_STREAM_PATH = '/events/stream';

export const eventsApi = {
  /** The live event stream's address; the token goes in the query because an event source sends no headers. */
  eventsStreamUrl: (token: string | null) =>
    `${apiBaseUrl()}${EVENTS_STREAM_PATH}?token=${encodeURIComponent(token ?? '')}`,
};
