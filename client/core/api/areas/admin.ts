import { apiRequest, jsonRequest } from '../apiRequest';

const ADMIN_PATH = '/admin';

export const adminApi = {
  /** Any administration operation: `method` on "/admin/{subPath}", with an optional JSON body. */
  admin: <T = unknown>(method: string, subPath: string, body?: unknown) =>
    apiRequest<T>(`${ADMIN_PATH}/${subPath}`, jsonRequest(method, body)),
};
