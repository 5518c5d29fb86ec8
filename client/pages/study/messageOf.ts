/** The text of a failure as the user reads it. */
export const messageOf = (error: unknown): string => (error instanceof Error ? error.message : String(error ?? ''));
