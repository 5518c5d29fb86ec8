import { failureWords } from '../api/apiError';
import { NATIVE_ERROR_EVENT } from '../events';

/** The native error channel: failures that have no place of their own on screen, in their own words for the log. */
export function reportNativeError(error: unknown): void {
  window.dispatchEvent(new CustomEvent<string>(NATIVE_ERROR_EVENT, { detail: failureWords(error) }));
}
