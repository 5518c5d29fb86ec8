import { apiRequest, jsonRequest, requireUserId } from '../apiRequest';
import { uploadTrackSourceFile } from './studyUpload';

/** The review queue's counts; the caller checks the types. */
export interface StudyReviewStats {
  due_today?: unknown;
}

export type TrackId = string | number;

export interface TrackExtension {
  date?: string;
  level_at?: number;
  feedback?: string;
  instructions?: string;
}

export interface StudyTrackRecord {
  id: TrackId;
  title?: string;
  topic?: string;
  /** "ACTIVE" or "PAUSED". */
  status?: string;
  level?: number;
  /** Only in the answer of an extension. */
  level_label?: string;
  lessons_generated?: number;
  lessons_answered?: number;
  total_questions?: number;
  /** 0 to 1. */
  accuracy?: number;
  streak_days?: number;
  max_level_reached?: number;
  extensions?: TrackExtension[];
}

/** A new track; the server sets what is left out (the first-run step sends only title and topic). */
export interface NewTrack {
  title: string;
  topic: string;
  guidance?: string;
  level?: number;
  questions_per_lesson?: number;
}

export interface LessonQuestion {
  prompt?: string;
  options?: string[];
  answer_index?: number;
  explanation?: string;
  bloom?: string;
  disputed?: boolean;
}

export interface StudyLesson {
  id: TrackId;
  title?: string;
  level?: number;
  level_after?: number;
  /** Year-month-day. */
  lesson_date?: string;
  content_md?: string;
  figuras?: unknown[];
  questions?: LessonQuestion[];
  answers?: unknown;
  answered_at?: string | null;
  score_correct?: number;
  score_total?: number;
  /** "LEVEL_UP", "HOLD", "HOLD_CAP" or "LEVEL_DOWN". */
  outcome?: string;
  study_seconds?: number;
}

export interface StudyConcept {
  name: string;
  p_know?: number;
  p_learn?: number;
  p_guess?: number;
  p_slip?: number;
  opportunities?: number;
  correct?: number;
  parents?: string[];
  track_id?: TrackId;
}

export interface StudyDoubt {
  id: TrackId;
  lesson_id?: TrackId;
  excerpt?: string;
  question?: string;
  review_item_id?: TrackId | null;
}

export interface TrackSource {
  id: TrackId;
  title?: string;
  /** "READY", "PROCESSING" or "ERROR", in any case. */
  status?: string;
  kind?: string;
  meta?: { indexed_pages?: number | null };
  error?: { message?: string; action?: string } | null;
}

export interface TrackSourceList {
  sources?: TrackSource[];
  /** How many sources are still being indexed. */
  indexing?: number;
  /** False when the server has no study engine. */
  configured?: boolean;
  /** Present when the list could not be read. */
  error?: string;
}

export interface AddedSource {
  source_id?: TrackId;
  title?: string;
  status?: string;
}

/** A lesson being written on the server, as the server reports it. */
export interface StudyOperation {
  operation_id: string;
  track_id?: TrackId;
  /** "GENERATE_LESSON" for lessons. */
  kind?: string;
  /** "QUEUED", "RUNNING", "SUCCEEDED", "FAILED" or "CANCELLED". */
  status: string;
  progress?: { stage?: string } | null;
  poll_after_seconds?: number;
  error?: { code?: string; message?: string } | null;
}

/** What the server settled on answering a lesson; a dispute answers the same with its own fields. */
export interface LessonResult {
  lesson?: StudyLesson;
  score?: { correct?: number; total?: number };
  /** "LEVEL_UP", "HOLD", "HOLD_CAP" or "LEVEL_DOWN". */
  outcome?: string;
  level_before?: number;
  level_after?: number;
  level_label?: string;
  exp_awarded?: number;
  exp_result?: { leveled_up?: boolean; new_level?: number };
  card_completed?: boolean;
}

export interface DisputeResult extends LessonResult {
  /** False when another lesson was answered after this one, so the level stayed. */
  level_moved?: boolean;
  exp_extra?: number;
}

const DEFAULT_LESSON_LIMIT = 30;
const DEFAULT_DOUBT_LIMIT = 50;

const userTracks = () => `/study/tracks/${encodeURIComponent(requireUserId())}`;
const track = (trackId: TrackId) => `/study/tracks/by-id/${trackId}`;
const source = (trackId: TrackId, sourceId: TrackId) => `${track(trackId)}/sources/${sourceId}`;
const operation = (operationId: string) => `/study/operations/${encodeURIComponent(operationId)}`;

function query(params: Record<string, string | number | undefined>): string {
  const parts = Object.entries(params)
    .filter((entry): entry is [string, string | number] => entry[1] !== undefined && entry[1] !== '')
    .map(([name, value]) => `${name}=${encodeURIComponent(String(value))}`);
  return parts.length > 0 ? `?${parts.join('&')}` : '';
}

export const studyApi = {
  getStudyLevels: () => apiRequest<{ labels?: Record<string, string> }>('/study/levels'),
  /** The signed-in user's study tracks, in the server's order; without a user id it rejects like any failure. */
  listStudyTracks: async (status?: string) => apiRequest<unknown>(`${userTracks()}${query({ status })}`),
  createStudyTrack: async (body: NewTrack) => apiRequest<StudyTrackRecord>(userTracks(), jsonRequest('POST', body)),
  updateStudyTrack: (trackId: TrackId, changes: Partial<StudyTrackRecord>) =>
    apiRequest<StudyTrackRecord>(track(trackId), jsonRequest('PATCH', changes)),
  extendStudyTrack: (trackId: TrackId, body: { feedback: string; instructions: string }) =>
    apiRequest<StudyTrackRecord>(`${track(trackId)}/extend`, jsonRequest('POST', body)),
  deleteStudyTrack: (trackId: TrackId) => apiRequest<unknown>(track(trackId), jsonRequest('DELETE')),
  getPendingLesson: (trackId: TrackId) => apiRequest<StudyLesson>(`${track(trackId)}/pending`),
  listStudyLessons: (trackId: TrackId, limit: number = DEFAULT_LESSON_LIMIT) =>
    apiRequest<StudyLesson[]>(`${track(trackId)}/lessons${query({ limit })}`),
  generateNextLesson: (trackId: TrackId) => apiRequest<unknown>(`${track(trackId)}/next-lesson`, jsonRequest('POST')),
  answerStudyLesson: (lessonId: TrackId, body: { answers: number[]; study_seconds: number }) =>
    apiRequest<LessonResult>(`/study/lessons/${lessonId}/answer`, jsonRequest('POST', body)),
  disputeQuestion: (lessonId: TrackId, body: { index: number; reason: string }) =>
    apiRequest<DisputeResult>(`/study/lessons/${lessonId}/dispute`, jsonRequest('POST', body)),
  getStudyKnowledge: (trackId: TrackId) => apiRequest<{ concepts?: StudyConcept[] }>(`${track(trackId)}/knowledge`),
  getStudyKnowledgeAll: async () =>
    apiRequest<{ concepts?: StudyConcept[] }>(`/study/knowledge/${encodeURIComponent(requireUserId())}`),
  listStudyDoubts: (filter: { trackId?: TrackId; lessonId?: TrackId; limit?: number } = {}) =>
    apiRequest<StudyDoubt[]>(
      `/study/doubts${query({ limit: filter.limit ?? DEFAULT_DOUBT_LIMIT, track_id: filter.trackId, lesson_id: filter.lessonId })}`,
    ),
  getStudyReviewStats: () => apiRequest<StudyReviewStats>('/study/review/stats'),

  getLatestLessonGeneration: (trackId: TrackId, signal?: AbortSignal) =>
    apiRequest<StudyOperation>(`${track(trackId)}/lesson-generation`, { signal }),
  startLessonGeneration: (trackId: TrackId, idempotencyKey: string) =>
    apiRequest<StudyOperation>(
      `${track(trackId)}/lesson-generation`,
      jsonRequest('POST', { idempotency_key: idempotencyKey }),
    ),
  getStudyOperation: (operationId: string) => apiRequest<StudyOperation>(operation(operationId)),
  resumeStudyOperation: (operationId: string) =>
    apiRequest<StudyOperation>(`${operation(operationId)}/resume`, jsonRequest('POST')),
  cancelStudyOperation: (operationId: string) =>
    apiRequest<StudyOperation>(`${operation(operationId)}/cancel`, jsonRequest('POST')),

  listTrackSources: (trackId: TrackId) => apiRequest<TrackSourceList>(`${track(trackId)}/sources`),
  addTrackSourceUrl: (trackId: TrackId, url: string) =>
    apiRequest<AddedSource>(`${track(trackId)}/sources/url`, jsonRequest('POST', { url })),
  addTrackSourceFile: (trackId: TrackId, file: Blob, fileName?: string) =>
    uploadTrackSourceFile(`${track(trackId)}/sources`, file, fileName),
  retryTrackSource: (trackId: TrackId, sourceId: TrackId) =>
    apiRequest<unknown>(`${source(trackId, sourceId)}/retry`, jsonRequest('POST')),
  removeTrackSource: (trackId: TrackId, sourceId: TrackId) =>
    apiRequest<unknown>(source(trackId, sourceId), jsonRequest('DELETE')),
};
