import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EventStream } from './EventStream';
import { FakeStreamSource } from '../testing/fakeStreamSource';
import type { StreamEvent, StreamStatus } from './streamEvent';

const SYNC = { event_type: 'SYNC', event: 'REQUIRED', metadata: { reason: 'connected' } };
const cardMoved = { event_type: 'CARD', event: 'MOVED', metadata: { card_id: 7 }, created_at: '2026-05-20T12:00:00Z' };

/** A stream over hand-driven sources, with every status and event it gave out. */
function streamFixture(token: string | null = 't-ana') {
  const session = { token };
  const sources: FakeStreamSource[] = [];
  const stream = new EventStream({
    token: () => session.token,
    open: (t) => {
      const source = new FakeStreamSource(`/events/stream?token=${t}`);
      sources.push(source);
      return source;
    },
  });
  const statuses: StreamStatus[] = [];
  const events: StreamEvent[] = [];
  stream.subscribeStatus((status) => statuses.push(status));
  return {
    stream,
    session,
    sources,
    statuses,
    events,
    latest: () => sources.at(-1)!,
    subscribe: () => stream.subscribe((event) => events.push(event)),
    syncs: () => events.filter((event) => event.event_type === 'SYNC').length,
  };
}

let unauthorized: unknown[];
const onUnauthorized = (event: Event) => unauthorized.push((event as CustomEvent).detail);

beforeEach(() => {
  vi.useFakeTimers();
  unauthorized = [];
  window.addEventListener('auth:unauthorized', onUnauthorized);
});

afterEach(() => {
  window.removeEventListener('auth:unauthorized', onUnauthorized);
  vi.useRealTimers();
});

describe('connecting', () => {
  it('opens the stream for the session\'s token when subscribed, and resynchronises once it is live', () => {
    const s = streamFixture();
    s.subscribe();
    expect(s.sources.map((source) => source.url)).toEqual(['/events/stream?token=t-ana']);
    expect(s.stream.getStatus()).toBe('connecting');
    s.latest().open();
    s.latest().message(cardMoved);
    expect(s.statuses).toEqual(['connecting', 'live']);
    expect(s.events).toEqual([SYNC, cardMoved]);
  });

  it('counts a first message as the stream being live', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().message(cardMoved);
    expect(s.stream.getStatus()).toBe('live');
    expect(s.events).toEqual([SYNC, cardMoved]);
  });

  it('opens one stream per token, however often it is asked', () => {
    const s = streamFixture();
    s.subscribe();
    s.stream.connect();
    s.subscribe();
    expect(s.sources).toHaveLength(1);
  });

  it('stays off without a token', () => {
    const s = streamFixture(null);
    s.subscribe();
    expect(s.sources).toEqual([]);
    expect(s.stream.getStatus()).toBe('off');
  });

  it('moves to the new token of another sign-in, and no longer hears the old stream', () => {
    const s = streamFixture();
    s.subscribe();
    const old = s.latest();
    old.open();
    s.session.token = 't-bia';
    s.stream.connect();
    expect(old.closed).toBe(true);
    expect(s.latest().url).toBe('/events/stream?token=t-bia');
    s.latest().open();
    const before = [...s.events];
    old.message(cardMoved);
    old.fail();
    old.emit('auth-expired', '{}');
    vi.advanceTimersByTime(30_000);
    expect(s.events).toEqual(before);
    expect(s.sources).toHaveLength(2);
    expect(s.stream.getStatus()).toBe('live');
    expect(unauthorized).toEqual([]);
  });

  it('retries when the event source cannot even be created', () => {
    let refusals = 1;
    const sources: FakeStreamSource[] = [];
    const stream = new EventStream({
      token: () => 't-ana',
      open: (url) => {
        if (refusals-- > 0) throw new SyntaxError('bad URL');
        const source = new FakeStreamSource(url);
        sources.push(source);
        return source;
      },
    });
    stream.connect();
    expect(stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(1_000);
    expect(sources).toHaveLength(1);
  });
});

describe('reconnecting', () => {
  it('waits 1, 2, 4, 8 and 15 seconds after five failed attempts in a row, and 15 after the sixth', () => {
    const s = streamFixture();
    s.subscribe();
    const waits: number[] = [];
    for (let attempt = 0; attempt < 6; attempt += 1) {
      const count = s.sources.length;
      s.latest().fail();
      let waited = 0;
      while (s.sources.length === count) {
        vi.advanceTimersByTime(500);
        waited += 500;
      }
      waits.push(waited);
    }
    expect(waits).toEqual([1_000, 2_000, 4_000, 8_000, 15_000, 15_000]);
  });

  it('starts the back-off over once the stream was live again', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().fail();
    vi.advanceTimersByTime(1_000);
    s.latest().fail();
    vi.advanceTimersByTime(2_000);
    s.latest().open();
    s.latest().fail();
    vi.advanceTimersByTime(999);
    expect(s.sources).toHaveLength(3);
    vi.advanceTimersByTime(1);
    expect(s.sources).toHaveLength(4);
  });

  it('closes and reopens a stream that stays silent for 45 seconds; any message or status keeps it', () => {
    const s = streamFixture();
    s.subscribe();
    const first = s.latest();
    first.open();
    vi.advanceTimersByTime(30_000);
    first.status('{"state":"live"}');
    vi.advanceTimersByTime(30_000);
    first.message(cardMoved);
    vi.advanceTimersByTime(44_999);
    expect(first.closed).toBe(false);
    vi.advanceTimersByTime(1);
    expect(first.closed).toBe(true);
    expect(s.stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(1_000);
    expect(s.sources).toHaveLength(2);
  });

  it('recovering after 20 seconds of trouble goes reconnecting, degraded, live, with exactly one "SYNC"', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().open();
    s.events.length = 0;
    const troubleStarted = Date.now();
    s.latest().fail();
    while (Date.now() - troubleStarted < 20_000) {
      vi.advanceTimersToNextTimer();
      if (!s.latest().closed) s.latest().fail();
    }
    vi.advanceTimersToNextTimer();
    s.latest().open();
    expect(s.statuses).toEqual(['connecting', 'live', 'reconnecting', 'degraded', 'live']);
    expect(s.events).toEqual([SYNC]);
  });

  it('follows the server\'s own health reports without closing the stream', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().open();
    s.latest().status('{"state":"live"}');
    expect(s.syncs()).toBe(1);
    s.latest().status('{"state":"degraded"}');
    expect(s.stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(15_000);
    expect(s.stream.getStatus()).toBe('degraded');
    s.latest().status('{"state":"live"}');
    expect(s.statuses).toEqual(['connecting', 'live', 'reconnecting', 'degraded', 'live']);
    expect(s.syncs()).toBe(2);
    expect(s.sources).toHaveLength(1);
  });

  it('reopens at once when asked to reconnect, even in the middle of a back-off', () => {
    const s = streamFixture();
    s.subscribe();
    for (let i = 0; i < 4; i += 1) {
      s.latest().fail();
      vi.advanceTimersToNextTimer();
    }
    s.latest().fail();
    const count = s.sources.length;
    s.stream.reconnect();
    expect(s.sources).toHaveLength(count + 1);
    expect(s.stream.getStatus()).toBe('connecting');
  });

  it('does not stack a second reconnect on a pending one', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().fail();
    s.stream.connect();
    expect(s.sources).toHaveLength(1);
    vi.advanceTimersByTime(1_000);
    expect(s.sources).toHaveLength(2);
    vi.advanceTimersByTime(30_000);
    expect(s.sources).toHaveLength(2);
  });
});

describe('what the stream carries', () => {
  it.each([
    ['data that is not JSON', 'message', '{"event_type":'],
    ['JSON that is not an object', 'message', '42'],
    ['an event without a kind', 'message', '{"event":"MOVED"}'],
    ['a status that is not JSON', 'stream-status', 'live'],
    ['a status of no known state', 'stream-status', '{"state":"sleepy"}'],
  ])('drops %s without harm', (_case, type, data) => {
    const s = streamFixture();
    s.subscribe();
    s.latest().open();
    const statuses = [...s.statuses];
    s.latest().emit(type, data);
    expect(s.events).toEqual([SYNC]);
    expect(s.statuses).toEqual(statuses);
    s.latest().message(cardMoved);
    expect(s.events).toEqual([SYNC, cardMoved]);
  });

  it('gives an event without metadata an empty one', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().message({ event_type: 'EXP', event: 'GAINED' });
    expect(s.events.at(-1)).toEqual({ event_type: 'EXP', event: 'GAINED', metadata: {} });
  });

  it('keeps delivering to the other subscribers when one of them throws', () => {
    const rethrown: (() => void)[] = [];
    vi.stubGlobal('queueMicrotask', (task: () => void) => rethrown.push(task));
    const s = streamFixture();
    s.stream.subscribe(() => {
      throw new Error('broken page');
    });
    s.subscribe();
    s.latest().message(cardMoved);
    expect(s.events).toEqual([SYNC, cardMoved]);
    expect(rethrown).toHaveLength(2);
    expect(rethrown[0]).toThrow('broken page');
  });

  it('stops calling a subscriber that unsubscribed', () => {
    const s = streamFixture();
    const unsubscribe = s.subscribe();
    s.latest().open();
    unsubscribe();
    s.latest().message(cardMoved);
    expect(s.events).toEqual([SYNC]);
  });
});

describe('ending', () => {
  it('signs the user out when the server says the session expired', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().open();
    s.latest().emit('auth-expired', '{}');
    expect(s.stream.getStatus()).toBe('off');
    expect(s.latest().closed).toBe(true);
    expect(unauthorized).toEqual([{ status: 401 }]);
    vi.advanceTimersByTime(60_000);
    expect(s.sources).toHaveLength(1);
  });

  it('ignores an expiry meant for a token that is no longer the session\'s', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().open();
    s.session.token = 't-bia';
    s.latest().emit('auth-expired', '{}');
    expect(unauthorized).toEqual([]);
    expect(s.stream.getStatus()).toBe('live');
  });

  it.each([
    ['disconnect', (s: ReturnType<typeof streamFixture>) => s.stream.disconnect()],
    ['reconnect without a token', (s: ReturnType<typeof streamFixture>) => {
      s.session.token = null;
      s.stream.reconnect();
    }],
    ['connect without a token', (s: ReturnType<typeof streamFixture>) => {
      s.session.token = null;
      s.stream.connect();
    }],
  ])('%s closes the stream for good, even during trouble', (_case, end) => {
    const s = streamFixture();
    s.subscribe();
    s.latest().fail();
    end(s);
    expect(s.stream.getStatus()).toBe('off');
    vi.advanceTimersByTime(60_000);
    expect(s.sources).toHaveLength(1);
    expect(s.statuses.at(-1)).toBe('off');
    expect(s.statuses).not.toContain('degraded');
  });

  it('after going off, connects afresh as "connecting"', () => {
    const s = streamFixture();
    s.subscribe();
    s.latest().fail();
    s.stream.disconnect();
    s.stream.connect();
    expect(s.stream.getStatus()).toBe('connecting');
    expect(s.sources).toHaveLength(2);
  });
});
