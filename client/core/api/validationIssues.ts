/** One problem the server found in a request body: the member it names, when it names one, and its message. */
export interface ValidationIssue {
  /** The body member the problem is about ("title", "due", ...), or null when the item names none. */
  field: string | null;
  message: string;
}

const BODY = 'body';

function fieldOf(loc: unknown): string | null {
  if (!Array.isArray(loc) || loc[0] !== BODY) return null;
  const member: unknown = loc[1];
  return typeof member === 'string' && member !== '' ? member : null;
}

/**
 * The items of a validation refusal (an error whose `detail` is a list of {loc, msg}), for forms
 * that show each message next to the field it is about. Items without a message are left out;
 * any other error gives an empty list, so the caller shows it as usual.
 */
export function validationIssues(error: unknown): ValidationIssue[] {
  const detail = (error as { detail?: unknown } | null)?.detail;
  if (!Array.isArray(detail)) return [];
  return detail.flatMap((item: unknown) => {
    const { loc, msg } = (item ?? {}) as { loc?: unknown; msg?: unknown };
    return typeof msg === 'string' && msg !== '' ? [{ field: fieldOf(loc), message: msg }] : [];
  });
}
