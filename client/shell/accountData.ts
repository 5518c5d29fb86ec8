import { FOCUS_ACCOUNT_DATA_PREFIXES } from '../core/focus/focusKeys';
import { registerAccountData } from '../core/storage/accountData';
import { ARCHITECT_ACCOUNT_DATA_PREFIXES } from '../pages/architect/architectKeys';
import { STUDY_ACCOUNT_DATA_PREFIXES } from '../pages/study/studyAccountData';

/**
 * Registers every area's account-data keys with the storage, so that they go when another account
 * signs in. It runs at start-up, before any session is restored: a page's own code loads only when
 * the page is first shown, too late for a sign-in on the login screen.
 */
export function registerAccountDataOfAreas(): void {
  registerAccountData(FOCUS_ACCOUNT_DATA_PREFIXES);
  registerAccountData(ARCHITECT_ACCOUNT_DATA_PREFIXES);
  registerAccountData(STUDY_ACCOUNT_DATA_PREFIXES);
}
