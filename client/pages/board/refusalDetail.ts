/** The `detail` of a server refusal, when it is an object. */
export function detailOf(failure: unknown): Record<string, unknown> | null {
  const detail = (failure as { detail?: unknown } | null)?.detail;
  return typeof detail === 'object' && detail !== null ? (detail as Record<string, unknown>) : null;
}
