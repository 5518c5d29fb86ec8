/** Window events that tie the client's parts together. */
export const AUTH_UNAUTHORIZED_EVENT = 'auth:unauthorized';
export const NATIVE_ERROR_EVENT = 'native:error';

export interface UnauthorizedDetail {
  status: number;
}

export function sendUnauthorized(): void {
  window.dispatchEvent(
    new CustomEvent<UnauthorizedDetail>(AUTH_UNAUTHORIZED_EVENT, { detail: { status: 401 } }),
  );
}
