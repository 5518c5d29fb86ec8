import { apiBaseUrl } from '../config/api';
import type { SignInResponse } from '../session/session';
import { errorDetailText } from './errorDetail';

/** Server operations of authentication; they go straight to the server, outside the API client. */
const AuthPath = {
  login: '/auth/login',
  signup: '/auth/signup',
  config: '/auth/config',
  supportEnd: '/auth/support/end',
} as const;

export const LOGIN_FAILED_MESSAGE = 'Falha na autenticação';
const SIGNUP_FAILED_MESSAGE = 'Falha ao criar conta';

/** The server's public settings. */
export interface AuthConfig {
  signup_enabled?: unknown;
}

async function postCredentials(path: string, body: object, fallback: string): Promise<SignInResponse> {
  const response = await fetch(`${apiBaseUrl()}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!response.ok) {
    const errorBody: unknown = await response.json().catch(() => ({}));
    throw new Error(errorDetailText(errorBody, fallback));
  }
  return (await response.json()) as SignInResponse;
}

export function requestLogin(email: string, password: string): Promise<SignInResponse> {
  return postCredentials(AuthPath.login, { email, password }, LOGIN_FAILED_MESSAGE);
}

export function requestSignup(name: string, email: string, password: string): Promise<SignInResponse> {
  return postCredentials(AuthPath.signup, { email, password, name }, SIGNUP_FAILED_MESSAGE);
}

/** Raises on a network failure, and "API respondeu HTTP {status}." for a status that is not OK. */
export async function fetchAuthConfig(signal?: AbortSignal): Promise<AuthConfig> {
  const response = await fetch(`${apiBaseUrl()}${AuthPath.config}`, { signal });
  if (!response.ok) throw new Error(`API respondeu HTTP ${response.status}.`);
  return (await response.json()) as AuthConfig;
}

export async function endSupportSession(token: string): Promise<void> {
  await fetch(`${apiBaseUrl()}${AuthPath.supportEnd}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}` },
  });
}
