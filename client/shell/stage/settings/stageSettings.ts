import { AppStorage } from '../../../core/storage/appStorage';

/** Keys of the stage's settings; each value is JSON. */
export const MOTION_KEY = 'qv:tesseract-motion-v1';
export const VIVID_KEY = 'qv:tesseract-vivid-v1';
export const OPENING_KEY = 'qv:tesseract-opening-v1';
/** Whether the digits 0–6 jump through the hub; someone who speaks commands or types by switch can turn them off. */
export const DIGIT_KEYS_KEY = 'qv:hub-digit-keys-v1';

/** A stored setting, or `fallback` when it is absent, unreadable or of another type. */
export function readSetting<T extends boolean | number>(key: string, fallback: T): T {
  try {
    const raw = AppStorage.getItem(key);
    if (raw === null) return fallback;
    const value: unknown = JSON.parse(raw);
    return typeof value === typeof fallback ? (value as T) : fallback;
  } catch {
    return fallback;
  }
}

export function writeSetting(key: string, value: boolean | number): void {
  try {
    AppStorage.setItem(key, JSON.stringify(value));
  } catch {
    // The setting holds for this window; it is only not remembered.
  }
}

export function prefersReducedMotion(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}
