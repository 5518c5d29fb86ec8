import { errorText } from '../api/apiError';
import { NATIVE_ERROR_EVENT } from '../events';

/** The native error channel: failures of host calls that have no place of their own on screen. */
export function reportNativeError(error: unknown): void {
  window.dispatchEvent(new CustomEvent<string>(NATIVE_ERROR_EVENT, { detail: errorText(error) }));
}
