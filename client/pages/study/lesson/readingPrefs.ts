import { AppStorage } from '../../../core/storage/appStorage';
import { READING_KEY } from './lessonKeys';

export interface ReadingPrefs {
  zoom: number;
  serif: boolean;
  sepia: boolean;
}

export const DEFAULT_READING: ReadingPrefs = { zoom: 1.15, serif: true, sepia: false };
const ZOOM_MIN = 0.9;
const ZOOM_MAX = 1.5;
const ZOOM_STEP = 0.1;

const round2 = (value: number) => Math.round(value * 100) / 100;

export const zoomOut = (zoom: number) => Math.max(ZOOM_MIN, round2(zoom - ZOOM_STEP));
export const zoomIn = (zoom: number) => Math.min(ZOOM_MAX, round2(zoom + ZOOM_STEP));

/** The stored preferences over the defaults; an unreadable value gives the defaults. */
export function readReadingPrefs(): ReadingPrefs {
  try {
    const stored: unknown = JSON.parse(AppStorage.getItem(READING_KEY) ?? '{}');
    if (stored === null || typeof stored !== 'object' || Array.isArray(stored)) return DEFAULT_READING;
    const prefs = { ...DEFAULT_READING, ...(stored as Partial<ReadingPrefs>) };
    return typeof prefs.zoom === 'number' && Number.isFinite(prefs.zoom) ? prefs : DEFAULT_READING;
  } catch {
    return DEFAULT_READING;
  }
}

export function saveReadingPrefs(prefs: ReadingPrefs): void {
  try {
    AppStorage.setItem(READING_KEY, JSON.stringify(prefs));
  } catch {
    // Storage refused: the preferences last for this visit only.
  }
}
