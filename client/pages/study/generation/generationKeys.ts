import type { TrackId } from '../../../core/api/areas/study';
import { sessionUserId } from '../../../core/session/session';
import { AppStorage } from '../../../core/storage/appStorage';
import { STUDY_GENERATION_KEY_PREFIX } from '../studyAccountData';
import type { KeyStore } from './lessonGeneration';

const keyOf = (trackId: TrackId): string | null => {
  const userId = sessionUserId();
  return userId ? `${STUDY_GENERATION_KEY_PREFIX}${userId}:${trackId}` : null;
};

/** The signed-in user's request keys in the app's storage; a storage that fails keeps nothing. */
export const storedGenerationKeys: KeyStore = {
  get(trackId) {
    const key = keyOf(trackId);
    try {
      return key ? AppStorage.getItem(key) : null;
    } catch {
      return null;
    }
  },
  set(trackId, value) {
    const key = keyOf(trackId);
    try {
      if (key) AppStorage.setItem(key, value);
    } catch {
      // The key still lives in memory for this window.
    }
  },
  remove(trackId) {
    const key = keyOf(trackId);
    try {
      if (key) AppStorage.removeItem(key);
    } catch {
      // Nothing to forget without storage.
    }
  },
};
