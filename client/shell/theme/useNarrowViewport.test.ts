import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useNarrowViewport } from './useNarrowViewport';

describe('useNarrowViewport', () => {
  it('follows the media query below 800 px', () => {
    let listener: (() => void) | undefined;
    const query = { matches: false, addEventListener: (_: string, l: () => void) => (listener = l), removeEventListener: vi.fn() };
    const matchMedia = vi.fn(() => query);
    vi.stubGlobal('matchMedia', matchMedia);
    const { result, unmount } = renderHook(() => useNarrowViewport());
    expect(matchMedia).toHaveBeenCalledWith('(max-width: 799px)');
    expect(result.current).toBe(false);
    query.matches = true;
    act(() => listener?.());
    expect(result.current).toBe(true);
    unmount();
    expect(query.removeEventListener).toHaveBeenCalledWith('change', listener);
  });

  it('reads the window width on resize where media queries are missing', () => {
    vi.stubGlobal('matchMedia', undefined);
    vi.stubGlobal('innerWidth', 1024);
    const { result } = renderHook(() => useNarrowViewport());
    expect(result.current).toBe(false);
    vi.stubGlobal('innerWidth', 799);
    act(() => void window.dispatchEvent(new Event('resize')));
    expect(result.current).toBe(true);
  });
});
