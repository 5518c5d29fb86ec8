import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useTimedToast } from './useTimedToast';

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('a timed toast', () => {
  it('shows a text for its time, and a new text replaces the old and restarts the time', () => {
    const { result } = renderHook(() => useTimedToast(1000));
    act(() => result.current.say('Tarefa criada'));
    act(() => vi.advanceTimersByTime(800));
    act(() => result.current.say('Tarefa movida'));
    expect(result.current.toast).toBe('Tarefa movida');
    act(() => vi.advanceTimersByTime(999));
    expect(result.current.toast).toBe('Tarefa movida');
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.toast).toBe('');
  });

  it('leaves no timer behind once the component is gone', () => {
    const { result, unmount } = renderHook(() => useTimedToast(1000));
    act(() => result.current.say('Tarefa criada'));
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
