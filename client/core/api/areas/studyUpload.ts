import { apiBaseUrl } from '../../config/api';
import { sendUnauthorized } from '../../events';
import { sessionToken } from '../../session/session';
import { ApiError, SESSION_CHANGED_STATUS } from '../apiError';
import type { AddedSource } from './study';

const SESSION_CHANGED_MESSAGE = 'A sessão mudou durante o upload.';
const UNAUTHORIZED_MESSAGE = 'Unauthorized';
const FILE_FIELD = 'file';

/** What the user reads for a refused upload whose answer names no reason. */
export function uploadFailureText(status: number, statusText: string): string {
  if (status === 413) return 'arquivo grande demais para o servidor';
  if (status === 502 || status === 503) return 'servidor indisponível (deploy em andamento?)';
  if (status === 504) return 'tempo esgotado no upload';
  return statusText ? `falha ${status} — ${statusText}` : `falha ${status}`;
}

async function detailOf(response: Response): Promise<unknown> {
  try {
    return ((await response.json()) as { detail?: unknown } | null)?.detail;
  } catch {
    return undefined;
  }
}

/**
 * Sends one file of a track's sources as multipart form data with the session's bearer token.
 * It goes straight to the server, so that the browser streams the file and sets the boundary;
 * an answer that arrives after the session changed is thrown away like any other.
 */
export async function uploadTrackSourceFile(path: string, file: Blob, fileName?: string): Promise<AddedSource> {
  const token = sessionToken();
  const form = new FormData();
  if (fileName === undefined) form.append(FILE_FIELD, file);
  else form.append(FILE_FIELD, file, fileName);
  const headers = new Headers();
  if (token) headers.set('Authorization', `Bearer ${token}`);
  const response = await fetch(`${apiBaseUrl()}${path}`, { method: 'POST', body: form, headers });
  const checkSession = () => {
    if (sessionToken() !== token) throw new ApiError(SESSION_CHANGED_MESSAGE, SESSION_CHANGED_STATUS);
  };
  checkSession();
  if (response.status === 401) {
    sendUnauthorized();
    throw new ApiError(UNAUTHORIZED_MESSAGE, 401);
  }
  if (!response.ok) {
    const detail = await detailOf(response);
    const message =
      typeof detail === 'string' && detail !== '' ? detail : uploadFailureText(response.status, response.statusText);
    throw new ApiError(message, response.status, detail);
  }
  const body = (await response.json()) as AddedSource;
  checkSession();
  return body;
}
