import { NATIVE_ERROR_EVENT } from '../events';

/** The text of a failure: its message when it has one, else the value turned into text. */
function messageOf(error: unknown): string {
  const message = (error as { message?: unknown } | null | undefined)?.message;
  return typeof message === 'string' ? message : String(error);
}

/** The native error channel: failures of host calls that have no place of their own on screen. */
export function reportNativeError(error: unknown): void {
  window.dispatchEvent(new CustomEvent<string>(NATIVE_ERROR_EVENT, { detail: messageOf(error) }));
}
