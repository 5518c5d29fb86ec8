import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MOTION_KEY } from './stageSettings';
import { MotionTexts, useMotionSettings } from './useMotionSettings';

function systemAsksForReducedMotion(reduce: boolean): void {
  vi.stubGlobal('matchMedia', (query: string) => ({ matches: reduce && query.includes('reduce'), media: query }));
}

const setTheme = (theme: string) =>
  act(() => {
    document.documentElement.dataset.theme = theme;
  });
/** Lets the theme watcher hear the attribute change before the next look. */
const settle = () => act(async () => undefined);

afterEach(() => {
  localStorage.clear();
  delete document.documentElement.dataset.theme;
});

describe('the motion setting the motion button shows', () => {
  it.each([
    [null, false, true],
    [null, true, false],
    ['true', true, true],
    ['false', false, false],
  ])('stored %s with reduced motion asked %s starts moving: %s', (stored, reduce, moving) => {
    systemAsksForReducedMotion(reduce);
    if (stored !== null) localStorage.setItem(MOTION_KEY, stored);
    const { result } = renderHook(() => useMotionSettings(vi.fn()));
    expect(result.current.moving).toBe(moving);
  });

  it('flips and stores on each toggle, and a new window reads the stored state', () => {
    systemAsksForReducedMotion(false);
    const { result } = renderHook(() => useMotionSettings(vi.fn()));
    act(() => result.current.toggleMotion());
    expect(result.current.moving).toBe(false);
    expect(localStorage.getItem(MOTION_KEY)).toBe('false');
    expect(renderHook(() => useMotionSettings(vi.fn())).result.current.moving).toBe(false);
    act(() => result.current.toggleMotion());
    expect(result.current.moving).toBe(true);
  });

  it('is still in the calm theme whatever is stored, refuses to move there with its toast, and moves again after it', async () => {
    systemAsksForReducedMotion(false);
    localStorage.setItem(MOTION_KEY, 'true');
    const say = vi.fn();
    const { result } = renderHook(() => useMotionSettings(say));
    await setTheme('calmo');
    await settle();
    expect(result.current.moving).toBe(false);

    act(() => result.current.toggleMotion());
    expect(say).toHaveBeenCalledWith(MotionTexts.stillTheme);
    expect(result.current.moving).toBe(false);
    expect(localStorage.getItem(MOTION_KEY)).toBe('true');

    await setTheme('noturno');
    await settle();
    expect(result.current.moving).toBe(true);
  });
});
