import { ApiError, SESSION_CHANGED_STATUS, errorText } from '../apiError';
import { apiRequest } from '../apiRequest';
import type { AddedSource } from './study';

const FILE_FIELD = 'file';
const UNAUTHORIZED_STATUS = 401;

/** What the user reads for a refused upload whose answer names no reason. */
export function uploadFailureText(status: number): string {
  if (status === 413) return 'arquivo grande demais para o servidor';
  if (status === 502 || status === 503) return 'servidor indisponível (deploy em andamento?)';
  if (status === 504) return 'tempo esgotado no upload';
  return `falha ${status}`;
}

/**
 * Sends one file of a track's sources as multipart form data, which the web view streams with its
 * own boundary. A refusal without words of its own is named by its status; an expired session
 * and an answer across a session change stay the API client's errors.
 */
export async function uploadTrackSourceFile(path: string, file: Blob, fileName?: string): Promise<AddedSource> {
  const form = new FormData();
  if (fileName === undefined) form.append(FILE_FIELD, file);
  else form.append(FILE_FIELD, file, fileName);
  try {
    return (await apiRequest<AddedSource>(path, { method: 'POST', body: form })) as AddedSource;
  } catch (error) {
    if (!(error instanceof ApiError) || error.status === UNAUTHORIZED_STATUS || error.status === SESSION_CHANGED_STATUS) {
      throw error;
    }
    throw new ApiError(errorText(error, uploadFailureText), error.status, error.detail);
  }
}
