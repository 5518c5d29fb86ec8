import { apiBaseUrl } from '../config/api';
import { sendUnauthorized } from '../events';
import { sessionToken, sessionUserId } from '../session/session';
import { ApiError, SESSION_CHANGED_STATUS } from './apiError';

const SESSION_CHANGED_MESSAGE = 'A sessão mudou durante a solicitação.';
const UNAUTHORIZED_MESSAGE = 'Unauthorized';
const REQUEST_FAILED_MESSAGE = 'Request failed';
const NO_USER_MESSAGE = 'Sessão sem usuário — entre novamente';

export interface ApiRequestOptions extends RequestInit {
  /** "blob" receives the body as binary data; otherwise it is read as JSON. */
  responseType?: 'blob';
}

/** Options for a request with a JSON body; no body at all when `body` is undefined. */
export function jsonRequest(method: string, body?: unknown): ApiRequestOptions {
  return body === undefined ? { method } : { method, body: JSON.stringify(body) };
}

function requestHeaders(options: ApiRequestOptions, token: string | null): Headers {
  const headers = new Headers();
  if (!(options.body instanceof FormData)) headers.set('Content-Type', 'application/json');
  new Headers(options.headers).forEach((value, name) => headers.set(name, value));
  if (token) headers.set('Authorization', `Bearer ${token}`);
  return headers;
}

function errorMessage(detail: unknown): string {
  if (typeof detail === 'string' && detail !== '') return detail;
  const message = (detail as { message?: unknown } | null | undefined)?.message;
  if (typeof message === 'string' && message !== '') return message;
  return REQUEST_FAILED_MESSAGE;
}

async function serverError(response: Response): Promise<ApiError> {
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    body = { detail: response.statusText };
  }
  const detail = (body as { detail?: unknown } | null)?.detail;
  return new ApiError(errorMessage(detail), response.status, detail);
}

/**
 * The one way to the API server: sends `path` under the API base with the session's bearer token
 * and answers the parsed body, null for 204, or binary data for `responseType` "blob". An answer
 * that arrives after the session changed is thrown away (status 499); a 401 signs the user out.
 */
export async function apiRequest<T = unknown>(path: string, options: ApiRequestOptions = {}): Promise<T | null> {
  const token = sessionToken();
  const { responseType, ...init } = options;
  const response = await fetch(`${apiBaseUrl()}${path}`, { ...init, headers: requestHeaders(options, token) });
  const checkSession = () => {
    if (sessionToken() !== token) throw new ApiError(SESSION_CHANGED_MESSAGE, SESSION_CHANGED_STATUS);
  };
  checkSession();
  if (response.status === 401) {
    sendUnauthorized();
    throw new ApiError(UNAUTHORIZED_MESSAGE, 401);
  }
  if (response.status === 204) return null;
  if (!response.ok) throw await serverError(response);
  const body: unknown = responseType === 'blob' ? await response.blob() : await response.json();
  checkSession();
  return body as T;
}

/** The signed-in user's id, for paths that name the user; without one the user is signed out. */
export function requireUserId(): string {
  const userId = sessionUserId();
  if (userId) return userId;
  sendUnauthorized();
  throw new ApiError(NO_USER_MESSAGE, 401);
}
