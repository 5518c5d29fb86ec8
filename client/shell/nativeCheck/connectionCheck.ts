import { fetchAuthConfig } from '../../core/auth/authApi';

/** The check gives up on a server that has not answered by then. */
export const CONNECTION_CHECK_TIMEOUT_MS = 15_000;

/** What a successful check says about the server. */
export function connectionSummary(signupEnabled: unknown): string {
  return `Conexão disponível. Cadastro público ${signupEnabled === true ? 'aberto' : 'fechado'}.`;
}

/** Asks the server for its public settings; raises on a failure, a status that is not OK, or the time-out. */
export async function checkApiConnection(): Promise<string> {
  const request = new AbortController();
  const timeout = window.setTimeout(() => request.abort(), CONNECTION_CHECK_TIMEOUT_MS);
  try {
    const config = await fetchAuthConfig(request.signal);
    return connectionSummary(config.signup_enabled);
  } finally {
    window.clearTimeout(timeout);
  }
}
