import { AppStorage } from '../../core/storage/appStorage';
import { readSortKey } from './boardFilter';
import type { SortKey } from './boardFilter';

/** The board's chosen order, kept as plain text on this device for every account. */
export const BOARD_SORT_KEY = 'board_sort_v1';

export function storedSortKey(): SortKey {
  try {
    return readSortKey(AppStorage.getItem(BOARD_SORT_KEY));
  } catch {
    return readSortKey(null);
  }
}

export function storeSortKey(key: SortKey): void {
  try {
    AppStorage.setItem(BOARD_SORT_KEY, key);
  } catch {
    // Without storage the order only lasts for this visit.
  }
}
