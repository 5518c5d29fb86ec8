/** The two session cookies of the learning environment, by the names its fields carry. */
export const SESSION_COOKIE = 'd2lSessionVal';
export const SECURE_COOKIE = 'd2lSecureSessionVal';

const escapeName = (name: string) => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * A cookie's value from whatever the user pasted: the bare value, "name=value", or a whole
 * cookie line in which the value follows its name.
 */
export function cookieValue(pasted: string, name: string): string {
  const text = pasted.trim().replace(/;$/, '');
  const named = new RegExp(`${escapeName(name)}\\s*=\\s*([^;\\s]+)`).exec(text);
  if (named) return named[1]!;
  const equals = text.lastIndexOf('=');
  if (equals >= 0) return text.slice(equals + 1).trim();
  return text;
}

/** The cookie header sent to connect, from the two cleaned values. */
export function sessionCookie(value: string, secureValue: string): string {
  const session = `${SESSION_COOKIE}=${value}`;
  return secureValue === '' ? session : `${session}; ${SECURE_COOKIE}=${secureValue}`;
}
