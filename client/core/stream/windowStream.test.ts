import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EventStream } from './EventStream';
import { FakeStreamSource } from '../testing/fakeStreamSource';
import { wireEventStream } from './windowStream';

let sources: FakeStreamSource[];
let stream: EventStream;
let unwire: () => void;
let visibility: DocumentVisibilityState;

beforeEach(() => {
  vi.useFakeTimers();
  sources = [];
  stream = new EventStream({
    token: () => 't-ana',
    open: (url) => {
      const source = new FakeStreamSource(url);
      sources.push(source);
      return source;
    },
  });
  unwire = wireEventStream(stream);
  visibility = 'visible';
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
  stream.connect();
  sources.at(-1)!.open();
});

afterEach(() => {
  unwire();
  stream.disconnect();
  Reflect.deleteProperty(document, 'visibilityState');
  vi.useRealTimers();
});

describe('the stream in the window', () => {
  it('closes when the session is refused', () => {
    window.dispatchEvent(new CustomEvent('auth:unauthorized', { detail: { status: 401 } }));
    expect(stream.getStatus()).toBe('off');
    expect(sources.at(-1)!.closed).toBe(true);
  });

  it.each(['native:resume', 'online'])('reopens at once on "%s"', (name) => {
    window.dispatchEvent(new Event(name));
    expect(sources).toHaveLength(2);
    expect(sources[0]!.closed).toBe(true);
  });

  it('opens again when the page becomes visible, and not when it is hidden', () => {
    stream.disconnect();
    visibility = 'hidden';
    document.dispatchEvent(new Event('visibilitychange'));
    expect(sources).toHaveLength(1);
    visibility = 'visible';
    document.dispatchEvent(new Event('visibilitychange'));
    expect(sources).toHaveLength(2);
    expect(stream.getStatus()).toBe('connecting');
  });

  it('stops listening once unwired', () => {
    unwire();
    window.dispatchEvent(new Event('online'));
    window.dispatchEvent(new CustomEvent('auth:unauthorized', { detail: { status: 401 } }));
    expect(sources).toHaveLength(1);
    expect(stream.getStatus()).toBe('live');
  });
});
