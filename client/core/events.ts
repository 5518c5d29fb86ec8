/** Window events that tie the client's parts together. */
export const AUTH_UNAUTHORIZED_EVENT = 'auth:unauthorized';
export const NATIVE_ERROR_EVENT = 'native:error';
/** Sent when the window regains the input focus, just before the window's own "focus" event. */
export const NATIVE_RESUME_EVENT = 'native:resume';
/** Dispatched by the host into the main window; `detail` is the widget's action. */
export const FOCUS_WIDGET_ACTION_EVENT = 'focus-widget:action';

export interface UnauthorizedDetail {
  status: number;
}

export function sendUnauthorized(): void {
  window.dispatchEvent(
    new CustomEvent<UnauthorizedDetail>(AUTH_UNAUTHORIZED_EVENT, { detail: { status: 401 } }),
  );
}
