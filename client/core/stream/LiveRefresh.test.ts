import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LiveRefresh, eventMatcher } from './LiveRefresh';
import type { StreamEvent } from './streamEvent';
import { useLiveRefresh } from './useLiveRefresh';

const event = (event_type: string, name = 'CHANGED'): StreamEvent => ({ event_type, event: name, metadata: {} });

/** A stand-in for the window's stream: it only fans events out to its subscribers. */
function fakeStream() {
  const subscribers = new Set<(event: StreamEvent) => void>();
  return {
    subscribers,
    subscribe(callback: (event: StreamEvent) => void) {
      subscribers.add(callback);
      return () => subscribers.delete(callback);
    },
    emit(streamEvent: StreamEvent) {
      for (const subscriber of subscribers) subscriber(streamEvent);
    },
  };
}

/** A page load that the test finishes by hand. */
function controlledLoad() {
  const finishers: (() => void)[] = [];
  const load = vi.fn(() => new Promise<void>((resolve) => finishers.push(resolve)));
  return {
    load,
    async finish() {
      await act(async () => finishers.shift()?.());
    },
  };
}

let visibility: DocumentVisibilityState;
let stream: ReturnType<typeof fakeStream>;
let refresh: LiveRefresh | null;

function setVisibility(state: DocumentVisibilityState) {
  visibility = state;
  document.dispatchEvent(new Event('visibilitychange'));
}

function start(load: () => unknown, kinds: string[] = ['CARD'], periodMs = 30_000) {
  refresh = new LiveRefresh(load, kinds, periodMs, stream);
}

beforeEach(() => {
  vi.useFakeTimers();
  visibility = 'visible';
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
  stream = fakeStream();
  refresh = null;
});

afterEach(() => {
  refresh?.dispose();
  Reflect.deleteProperty(document, 'visibilityState');
  vi.useRealTimers();
});

describe('eventMatcher', () => {
  it.each([
    [['CARD'], event('CARD', 'MOVED'), true],
    [['CARD'], event('SYNC', 'REQUIRED'), true],
    [[], event('SYNC', 'REQUIRED'), true],
    [['CARD'], event('STUDY', 'UPDATED'), false],
    [['MEMORY.WRITTEN'], event('MEMORY', 'WRITTEN'), true],
    [['MEMORY.WRITTEN'], event('MEMORY', 'DELETED'), false],
    [['MEMORY.WRITTEN'], event('MEMORY.WRITTEN', ''), false],
    [['MEMORY'], event('MEMORY', 'WRITTEN'), true],
  ])('with kinds %j, %j matches: %s', (kinds, streamEvent, matches) => {
    expect(eventMatcher(kinds)(streamEvent)).toBe(matches);
  });
});

describe('LiveRefresh', () => {
  it('does not load on creation', () => {
    const load = vi.fn();
    start(load);
    vi.advanceTimersByTime(29_999);
    expect(load).not.toHaveBeenCalled();
  });

  it('merges three matching events within 350 ms into one load', () => {
    const load = vi.fn();
    start(load);
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(200);
    stream.emit(event('CARD'));
    stream.emit(event('SYNC', 'REQUIRED'));
    stream.emit(event('STUDY'));
    vi.advanceTimersByTime(149);
    expect(load).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(load).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1_000);
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('after a load during which events came, loads exactly once more', async () => {
    const page = controlledLoad();
    start(page.load);
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(350);
    expect(page.load).toHaveBeenCalledTimes(1);
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(350);
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(350);
    expect(page.load).toHaveBeenCalledTimes(1);
    await page.finish();
    vi.advanceTimersByTime(350);
    expect(page.load).toHaveBeenCalledTimes(2);
    await page.finish();
    vi.advanceTimersByTime(5_000);
    expect(page.load).toHaveBeenCalledTimes(2);
  });

  it('asks for a refresh every period while the window is visible', async () => {
    const load = vi.fn();
    start(load, [], 120_000);
    await vi.advanceTimersByTimeAsync(120_350);
    expect(load).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(120_000);
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('with the window hidden skips the periodic refresh but still runs one for a matching event', () => {
    const load = vi.fn();
    start(load);
    setVisibility('hidden');
    vi.advanceTimersByTime(90_000);
    expect(load).not.toHaveBeenCalled();
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(350);
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('keeps a forced rerun that was asked for while hidden during a load', async () => {
    const page = controlledLoad();
    start(page.load);
    setVisibility('hidden');
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(350);
    stream.emit(event('CARD'));
    vi.advanceTimersByTime(350);
    await page.finish();
    vi.advanceTimersByTime(350);
    expect(page.load).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['the window regains focus', () => window.dispatchEvent(new Event('focus'))],
    ['the network comes back', () => window.dispatchEvent(new Event('online'))],
    ['the host resumes the window', () => window.dispatchEvent(new Event('native:resume'))],
    ['the page becomes visible', () => setVisibility('visible')],
  ])('refreshes when %s', (_case, trigger) => {
    const load = vi.fn();
    start(load);
    trigger();
    vi.advanceTimersByTime(350);
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('goes on after a load that failed', async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error('offline')).mockResolvedValue(undefined);
    start(load);
    stream.emit(event('CARD'));
    await act(async () => vi.advanceTimersByTime(350));
    stream.emit(event('CARD'));
    await act(async () => vi.advanceTimersByTime(350));
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('once disposed, neither loads nor listens, even with a run already scheduled', () => {
    const load = vi.fn();
    start(load);
    stream.emit(event('CARD'));
    refresh!.dispose();
    window.dispatchEvent(new Event('focus'));
    setVisibility('visible');
    vi.advanceTimersByTime(120_000);
    expect(load).not.toHaveBeenCalled();
    expect(stream.subscribers.size).toBe(0);
  });
});

describe('useLiveRefresh', () => {
  it('refreshes with the latest load and releases every timer and listener on unmount', () => {
    const first = vi.fn();
    const second = vi.fn();
    const view = renderHook(({ load }) => useLiveRefresh(load, ['CARD']), { initialProps: { load: first } });
    view.rerender({ load: second });
    act(() => {
      window.dispatchEvent(new Event('focus'));
      vi.advanceTimersByTime(350);
    });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
    view.unmount();
    expect(vi.getTimerCount()).toBe(0);
    window.dispatchEvent(new Event('focus'));
    vi.advanceTimersByTime(60_000);
    expect(second).toHaveBeenCalledTimes(1);
  });
});
