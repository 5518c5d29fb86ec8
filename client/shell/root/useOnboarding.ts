import { useCallback, useEffect } from 'react';
import type { Auth } from '../../core/auth/AuthContext';
import { AppStorage } from '../../core/storage/appStorage';
import { hashOf, Route } from '../../core/routes';
import { onboardingDoneKey } from '../storageKeys';

const DONE = '1';

export interface Onboarding {
  /** Whether the first-run onboarding should be on screen now. */
  shown: boolean;
  /** Closes it for good on this device; `startStudying` takes the user to the study corridor. */
  close(startStudying: boolean): void;
}

function isDone(userId: string): boolean {
  try {
    return AppStorage.getItem(onboardingDoneKey(userId)) !== null;
  } catch {
    return false;
  }
}

/**
 * The first-run onboarding of a new account: due right after a sign-up, once per account and
 * device. When this device already closed it for the account, the sign-up is acknowledged at once.
 */
export function useOnboarding(auth: Pick<Auth, 'isAuthenticated' | 'isNewSignup' | 'user' | 'ackNewSignup'>): Onboarding {
  const { ackNewSignup } = auth;
  const userId = auth.isAuthenticated ? (auth.user?.user_id ?? null) : null;
  const due = userId !== null && auth.isNewSignup;
  const alreadyDone = due && isDone(userId);

  useEffect(() => {
    if (alreadyDone) ackNewSignup();
  }, [alreadyDone, ackNewSignup]);

  const close = useCallback(
    (startStudying: boolean) => {
      if (userId === null) return;
      try {
        AppStorage.setItem(onboardingDoneKey(userId), DONE);
      } catch {
        // Without storage the onboarding may show again on the next sign-up; it still closes now.
      }
      ackNewSignup();
      if (startStudying) window.location.hash = hashOf(Route.study);
    },
    [userId, ackNewSignup],
  );

  return { shown: due && !alreadyDone, close };
}
