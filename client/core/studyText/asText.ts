/** Any value as the text to show: strings as they are, nothing for null or undefined. */
export function asText(value: unknown): string {
  if (typeof value === 'string') return value;
  return value === null || value === undefined ? '' : String(value);
}
