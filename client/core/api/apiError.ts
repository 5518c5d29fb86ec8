/** The one error shape of calls to the API server. */
export class ApiError extends Error {
  override readonly name = 'ApiError';

  constructor(
    message: string,
    /** The response's status, or 499 when the client threw the answer away because the session changed. */
    readonly status: number,
    /** The server's `detail` member as received (text, object or list); only for the server's own errors. */
    readonly detail?: unknown,
  ) {
    super(message);
  }
}

/** The status the client gives an answer it refused because the signed-in account changed meanwhile. */
export const SESSION_CHANGED_STATUS = 499;

/** The status of an error, when it carries one. */
export function statusOf(error: unknown): number | undefined {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status === 'number' ? status : undefined;
}
