import { ApiError, errorText, statusOf } from '../api/apiError';
import { apiRequest, jsonRequest } from '../api/apiRequest';
import { validationIssues } from '../api/validationIssues';
import type { SignInResponse } from '../session/session';

/** Server operations of authentication; they are sent outside the session, which they open or end. */
const AuthPath = {
  login: '/auth/login',
  signup: '/auth/signup',
  config: '/auth/config',
  supportEnd: '/auth/support/end',
  logout: '/auth/logout',
} as const;

export const LOGIN_FAILED_MESSAGE = 'Falha na autenticação';
const SIGNUP_FAILED_MESSAGE = 'Falha ao criar conta';
const configFailed = (status: number) => `API respondeu HTTP ${status}.`;

/** The server's public settings. */
export interface AuthConfig {
  signup_enabled?: unknown;
}

/** A refused sign-in or sign-up: the server's words, and the body members they are about when it named them. */
export class CredentialsError extends Error {
  constructor(
    message: string,
    readonly fields: readonly string[],
  ) {
    super(message);
  }
}

async function postCredentials(path: string, body: object, fallback: string): Promise<SignInResponse> {
  try {
    return (await apiRequest<SignInResponse>(path, { ...jsonRequest('POST', body), withoutSession: true })) as SignInResponse;
  } catch (error) {
    if (!(error instanceof ApiError)) throw error;
    const fields = validationIssues(error).flatMap((issue) => (issue.field === null ? [] : [issue.field]));
    throw new CredentialsError(errorText(error, () => fallback), fields);
  }
}

export function requestLogin(email: string, password: string): Promise<SignInResponse> {
  return postCredentials(AuthPath.login, { email, password }, LOGIN_FAILED_MESSAGE);
}

export function requestSignup(name: string, email: string, password: string): Promise<SignInResponse> {
  return postCredentials(AuthPath.signup, { email, password, name }, SIGNUP_FAILED_MESSAGE);
}

/** Raises on a network failure, and "API respondeu HTTP {status}." for a status that is not OK. */
export async function fetchAuthConfig(signal?: AbortSignal): Promise<AuthConfig> {
  try {
    return (await apiRequest<AuthConfig>(AuthPath.config, { signal, withoutSession: true })) ?? {};
  } catch (error) {
    const status = statusOf(error);
    throw status === undefined ? error : new Error(configFailed(status));
  }
}

/** Revokes the token on the server, so a copy of it stops working at once. */
export async function revokeSession(token: string): Promise<void> {
  await apiRequest(AuthPath.logout, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, withoutSession: true });
}

export async function endSupportSession(token: string): Promise<void> {
  await apiRequest(AuthPath.supportEnd, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, withoutSession: true });
}
