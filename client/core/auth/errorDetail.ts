/**
 * The text of a server error body for the user: its `detail` when that is a text; for a list
 * (validation errors) the `msg` of each item, joined by "; "; the fallback otherwise.
 */
export function errorDetailText(body: unknown, fallback: string): string {
  const detail = (body as { detail?: unknown } | null)?.detail;
  if (typeof detail === 'string' && detail !== '') return detail;
  if (Array.isArray(detail)) {
    const messages = detail
      .map((item) => (item as { msg?: unknown } | null)?.msg)
      .filter((msg): msg is string => typeof msg === 'string' && msg !== '');
    if (messages.length > 0) return messages.join('; ');
  }
  return fallback;
}
