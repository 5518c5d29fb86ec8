import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Auth } from '../../core/auth/AuthContext';
import { useOnboarding } from './useOnboarding';

type OnboardingAuth = Pick<Auth, 'isAuthenticated' | 'isNewSignup' | 'user' | 'ackNewSignup'>;

let auth: OnboardingAuth;

function newSignup(): OnboardingAuth {
  return {
    isAuthenticated: true,
    isNewSignup: true,
    user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' },
    ackNewSignup: vi.fn(() => {
      auth = { ...auth, isNewSignup: false };
    }),
  };
}

beforeEach(() => {
  localStorage.clear();
  window.location.hash = '';
  auth = newSignup();
});

afterEach(() => {
  window.location.hash = '';
});

describe('useOnboarding', () => {
  it('is due right after a sign-up', () => {
    const { result } = renderHook(() => useOnboarding(auth));
    expect(result.current.shown).toBe(true);
    expect(auth.ackNewSignup).not.toHaveBeenCalled();
  });

  it.each([
    ['a restored session', { isNewSignup: false }],
    ['a signed-out window', { isAuthenticated: false, user: null }],
  ])('is not due for %s', (_case, change) => {
    auth = { ...auth, ...change };
    expect(renderHook(() => useOnboarding(auth)).result.current.shown).toBe(false);
  });

  it('is never shown to a new sign-up whose account already closed it on this device', () => {
    localStorage.setItem('onboarding_done_v1:u-ana', '1');
    const { result } = renderHook(() => useOnboarding(auth));
    expect(result.current.shown).toBe(false);
    expect(auth.ackNewSignup).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['skipped', false, ''],
    ['closed to start studying', true, '#/study'],
  ])('when %s, is done for the account and acknowledges the sign-up', (_case, startStudying, hash) => {
    const { result, rerender } = renderHook(() => useOnboarding(auth));
    act(() => result.current.close(startStudying));
    rerender();
    expect(localStorage.getItem('onboarding_done_v1:u-ana')).toBe('1');
    expect(auth.ackNewSignup).toHaveBeenCalledTimes(1);
    expect(result.current.shown).toBe(false);
    expect(window.location.hash).toBe(hash);
  });
});
