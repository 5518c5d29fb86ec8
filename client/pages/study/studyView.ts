import type { TrackId } from '../../core/api/areas/study';
import { LESSON_ROOM, REVIEW_SHELF_KEY, STUDY_KEY } from '../../shell/hub/catalogue';

export type StudyView =
  | { shelf: 'overview' }
  | { shelf: 'revisao' }
  | { shelf: 'track'; trackId: string; room: typeof LESSON_ROOM | null };

/** Where the stage stands, as much of it as the study page reads. */
export interface StudyPlace {
  shelfKey: string;
  room?: string;
}

const TRACK_PREFIX = `${STUDY_KEY}/`;

export function studyViewOf(place: StudyPlace | undefined): StudyView {
  const shelfKey = place?.shelfKey ?? STUDY_KEY;
  if (shelfKey === REVIEW_SHELF_KEY) return { shelf: 'revisao' };
  if (!shelfKey.startsWith(TRACK_PREFIX)) return { shelf: 'overview' };
  return {
    shelf: 'track',
    trackId: shelfKey.slice(TRACK_PREFIX.length),
    room: place?.room === LESSON_ROOM ? LESSON_ROOM : null,
  };
}

export const StudyPaths = {
  overview: STUDY_KEY,
  track: (trackId: TrackId) => `${TRACK_PREFIX}${trackId}`,
  lesson: (trackId: TrackId) => `${TRACK_PREFIX}${trackId}/${LESSON_ROOM}`,
};
