import { renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { useScrollToEnd } from './useScrollToEnd';

/** Frames run only when the test says so. */
let frames = new Map<number, FrameRequestCallback>();
let lastHandle = 0;
const runFrame = () => {
  const due = [...frames.values()];
  frames = new Map();
  due.forEach((callback) => callback(performance.now()));
};

function mountList() {
  const element = document.createElement('ol');
  Object.defineProperty(element, 'scrollHeight', { value: 4_000 });
  const scrollTo = vi.fn();
  element.scrollTo = scrollTo as typeof element.scrollTo;
  const list = { current: element };
  const hook = renderHook(({ content, id }) => useScrollToEnd(list, content, id), { initialProps: { content: ['a'], id: 'c1' } });
  return { ...hook, scrollTo };
}

beforeEach(() => {
  frames = new Map();
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    frames.set(++lastHandle, callback);
    return lastHandle;
  });
  vi.stubGlobal('cancelAnimationFrame', (handle: number) => frames.delete(handle));
});

describe('keeping the message list at its end', () => {
  it('scrolls once per frame, however many changes the frame brought', () => {
    const { rerender, scrollTo } = mountList();
    runFrame();
    expect(scrollTo).toHaveBeenCalledTimes(1);
    for (const content of [['a', 'b'], ['a', 'bc'], ['a', 'bcd']]) rerender({ content, id: 'c1' });
    expect(scrollTo).toHaveBeenCalledTimes(1);
    runFrame();
    expect(scrollTo).toHaveBeenCalledTimes(2);
    expect(scrollTo).toHaveBeenLastCalledWith({ top: 4_000, behavior: 'smooth' });
  });

  it('shows the end of a conversation at once when it opens, and glides to it afterwards', () => {
    const { rerender, scrollTo } = mountList();
    runFrame();
    expect(scrollTo).toHaveBeenLastCalledWith({ top: 4_000, behavior: 'instant' });
    rerender({ content: ['a', 'b'], id: 'c1' });
    runFrame();
    expect(scrollTo).toHaveBeenLastCalledWith({ top: 4_000, behavior: 'smooth' });
    rerender({ content: ['x'], id: 'c2' });
    runFrame();
    expect(scrollTo).toHaveBeenLastCalledWith({ top: 4_000, behavior: 'instant' });
  });
});
