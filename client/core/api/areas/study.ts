import { apiRequest, requireUserId } from '../apiRequest';

/** The review queue's counts; the caller checks the types. */
export interface StudyReviewStats {
  due_today?: unknown;
}

export const studyApi = {
  /** The signed-in user's study tracks, in the server's order; without a user id it rejects like any failure. */
  listStudyTracks: async () => apiRequest<unknown>(`/study/tracks/${encodeURIComponent(requireUserId())}`),
  getStudyReviewStats: () => apiRequest<StudyReviewStats>('/study/review/stats'),
};
