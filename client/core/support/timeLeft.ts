/** Whole minutes left until `expiresAt`, rounded up; 0 once it has passed or when it cannot be read. */
export function minutesLeft(expiresAt: string, now: number): number {
  const secondsLeft = Math.max(0, (Date.parse(expiresAt) - now) / 1000);
  return Number.isFinite(secondsLeft) ? Math.ceil(secondsLeft / 60) : 0;
}
