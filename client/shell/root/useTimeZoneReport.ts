import { useEffect } from 'react';
import { api } from '../../core/api/api';

/** The zone this device is in, and its current offset from UTC in minutes (east positive). */
export function deviceTimeZone(now: Date = new Date()): { name: string; offsetMinutes: number } {
  return { name: Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC', offsetMinutes: -now.getTimezoneOffset() };
}

/**
 * Tells the server the device's time zone once per signed-in account, so the account's days
 * (recurring quests, streaks) turn at the user's own midnight. A failure only leaves the server's
 * own zone in use, so it is not shown.
 */
export function useTimeZoneReport(account: string | null): void {
  useEffect(() => {
    if (!account) return;
    const zone = deviceTimeZone();
    api.reportTimeZone(zone.name, zone.offsetMinutes).catch(() => undefined);
  }, [account]);
}
