/** Keys the shell keeps through the storage facade. */
export const THEME_KEY = 'qv:theme-v1';
export const ACCENT_KEY = 'qv:tesseract-accent-v1';

/** "1" once the first-run onboarding of that account has been closed on this device. */
export function onboardingDoneKey(userId: string): string {
  return `onboarding_done_v1:${userId}`;
}
