/** A study track as the server lists it; only the members the hub reads. */
export interface StudyTrack {
  id: string | number;
  title?: string;
  status?: string;
  level?: number;
  lessons_generated?: number;
  lessons_answered?: number;
}

/** What the stage knows of the user's study. */
export interface StudySummary {
  tracks: readonly StudyTrack[];
  reviewDue: number;
  /** True once a load finished. */
  loaded: boolean;
  /** Why the last read of the tracks failed; absent or empty after a good read. */
  error?: string;
}

export const EMPTY_STUDY: StudySummary = { tracks: [], reviewDue: 0, loaded: false };
