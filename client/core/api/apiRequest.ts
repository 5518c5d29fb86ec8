import { apiBaseUrl } from '../config/api';
import { sendUnauthorized } from '../events';
import { sessionToken, sessionUserId } from '../session/session';
import { ApiError, SESSION_CHANGED_STATUS, markUnreachable, readServerError } from './apiError';

const SESSION_CHANGED_MESSAGE = 'A sessão mudou durante a solicitação.';
const UNAUTHORIZED_MESSAGE = 'Unauthorized';
const NO_BODY_MESSAGE = 'Resposta sem corpo';
const NO_CONTENT_STATUS = 204;
const NO_USER_MESSAGE = 'Sessão sem usuário — entre novamente';

export interface ApiRequestOptions extends RequestInit {
  /**
   * How the body is answered: "blob" as binary data, "stream" as the body's byte stream to read as
   * it arrives; otherwise it is read as JSON.
   */
  responseType?: 'blob' | 'stream';
  /**
   * Sent outside the session (sign-in, public settings): no bearer token of the session, and a 401
   * is an ordinary refusal rather than an expired session.
   */
  withoutSession?: boolean;
}

/** Options for a request with a JSON body; no body at all when `body` is undefined. */
export function jsonRequest(method: string, body?: unknown): ApiRequestOptions {
  return body === undefined ? { method } : { method, body: JSON.stringify(body) };
}

function requestHeaders(options: ApiRequestOptions, token: string | null): Headers {
  const headers = new Headers();
  // Form data gets its content type with the boundary from the web view; a request without a body
  // sends none, so a plain read stays a simple request that needs no preflight.
  if (options.body !== undefined && !(options.body instanceof FormData)) headers.set('Content-Type', 'application/json');
  new Headers(options.headers).forEach((value, name) => headers.set(name, value));
  if (token) headers.set('Authorization', `Bearer ${token}`);
  return headers;
}

async function readBody(response: Response, responseType: ApiRequestOptions['responseType']): Promise<unknown> {
  if (responseType === 'blob') return response.blob();
  if (responseType !== 'stream') return response.json();
  if (response.body === null) throw new ApiError(NO_BODY_MESSAGE, response.status);
  return response.body;
}

/**
 * The one way to the API server: sends `path` under the API base with the session's bearer token
 * and answers the parsed body, null for 204, binary data for `responseType` "blob", or the byte
 * stream for "stream". An answer that arrives after the session changed is thrown away (status
 * 499); a 401 signs the user out. A refusal raises an `ApiError` with the server's detail.
 */
export async function apiRequest<T = unknown>(path: string, options: ApiRequestOptions = {}): Promise<T | null> {
  const { responseType, withoutSession = false, ...init } = options;
  const token = withoutSession ? null : sessionToken();
  const response = await fetch(`${apiBaseUrl()}${path}`, { ...init, headers: requestHeaders(options, token) }).catch(
    (failure: unknown) => {
      // An abort is the caller's own doing; anything else is a server that could not be reached.
      throw init.signal?.aborted ? failure : markUnreachable(failure);
    },
  );
  const checkSession = () => {
    if (!withoutSession && sessionToken() !== token) throw new ApiError(SESSION_CHANGED_MESSAGE, SESSION_CHANGED_STATUS);
  };
  checkSession();
  if (response.status === 401 && !withoutSession) {
    sendUnauthorized();
    throw new ApiError(UNAUTHORIZED_MESSAGE, 401);
  }
  if (response.status === NO_CONTENT_STATUS) return null;
  if (!response.ok) throw await readServerError(response);
  const body = await readBody(response, responseType);
  checkSession();
  return body as T;
}

/** A request whose answer is read as it arrives: the body's byte stream, never empty. */
export async function apiStream(path: string, options: Omit<ApiRequestOptions, 'responseType'> = {}): Promise<ReadableStream<Uint8Array>> {
  const body = await apiRequest<ReadableStream<Uint8Array>>(path, { ...options, responseType: 'stream' });
  if (body === null) throw new ApiError(NO_BODY_MESSAGE, NO_CONTENT_STATUS);
  return body;
}

/** The signed-in user's id, for paths that name the user; without one the user is signed out. */
export function requireUserId(): string {
  const userId = sessionUserId();
  if (userId) return userId;
  sendUnauthorized();
  throw new ApiError(NO_USER_MESSAGE, 401);
}
