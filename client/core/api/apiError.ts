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

/** For a refusal that carried no words of the server's: the browser's status texts are English. */
export const REQUEST_FAILED_MESSAGE = 'O servidor não atendeu o pedido. Tente novamente.';
/** For a request that never reached the server: the web view's own words for it are English. */
export const SERVER_UNREACHABLE_MESSAGE = 'Não foi possível falar com o servidor. Verifique a conexão e tente novamente.';
/** Failures of the web view to reach the server, raised as they came but told in Portuguese. */
const unreachable = new WeakSet<object>();

/** Marks `error` as the web view's failure to reach the server, and answers it to be raised as it is. */
export function markUnreachable(error: unknown): unknown {
  if (typeof error === 'object' && error !== null) unreachable.add(error);
  return error;
}

/** Each problem of a validation list on its own line; the views that show errors keep line breaks. */
const DETAIL_LIST_SEPARATOR = '\n';

/** The status of an error, when it carries one. */
export function statusOf(error: unknown): number | undefined {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status === 'number' ? status : undefined;
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/**
 * The words of a server error's `detail`: a text as it is, an object's `message`, or the `msg` of
 * each item of a validation list, one per line; null when the detail carries no words.
 */
export function detailText(detail: unknown): string | null {
  if (Array.isArray(detail)) {
    const messages = detail.map((item) => nonEmptyText((item as { msg?: unknown } | null)?.msg)).filter((msg) => msg !== null);
    return messages.length > 0 ? messages.join(DETAIL_LIST_SEPARATOR) : null;
  }
  return nonEmptyText(detail) ?? nonEmptyText((detail as { message?: unknown } | null | undefined)?.message);
}

/**
 * Reads a refusal's body as the server writes it (`{"detail": ...}`) into an `ApiError`; a body
 * that is not JSON leaves the detail out.
 */
export async function readServerError(response: Response): Promise<ApiError> {
  let detail: unknown;
  try {
    detail = ((await response.json()) as { detail?: unknown } | null)?.detail;
  } catch {
    detail = undefined;
  }
  const message = detailText(detail) ?? REQUEST_FAILED_MESSAGE;
  return new ApiError(message, response.status, detail);
}

/**
 * What the user reads for a failure: for a server that could not be reached, that in Portuguese;
 * otherwise its `failureWords`.
 */
export function errorText(error: unknown, fallback?: (status: number) => string): string {
  if (typeof error === 'object' && error !== null && unreachable.has(error)) return SERVER_UNREACHABLE_MESSAGE;
  return failureWords(error, fallback);
}

/**
 * A failure's words as they came, for logs: the server's own words when its refusal carried some;
 * for a refusal without words, `fallback` of its status when one is given; otherwise its message.
 */
export function failureWords(error: unknown, fallback?: (status: number) => string): string {
  if (error instanceof ApiError) {
    const text = detailText(error.detail);
    if (text !== null) return text;
    if (fallback) return fallback(error.status);
  }
  const message = (error as { message?: unknown } | null | undefined)?.message;
  return typeof message === 'string' ? message : String(error);
}
