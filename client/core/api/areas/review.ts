import { apiRequest, jsonRequest } from '../apiRequest';

export type ReviewKind = 'quiz' | 'flashcard_fact' | 'flashcard_relation';

/** One item of long-term memory as the review session shows it: a quiz arrives without its answer. */
export interface ReviewItem {
  id: string;
  kind: string;
  payload: { front?: string; back?: string; hint?: string; prompt?: string; options?: string[] };
  bloom?: string | null;
  lapses?: number;
  track_id?: string | null;
}

export interface ReviewStats {
  total: number;
  due_today: number;
  exp_remaining: number;
}

export interface ReviewDue extends ReviewStats {
  items: ReviewItem[];
}

export interface ReviewGrade {
  correct?: boolean;
  nota: number;
  exp_awarded?: number;
  intervalo_dias: number;
  item?: { payload?: { answer_index?: number; explanation?: string } };
}

/** A flashcard's grade (1 to 4) or a quiz's chosen option. */
export type ReviewAnswer = { nota: number } | { choice: number };

export type NarrationStatus = 'QUEUED' | 'SCRIPTING' | 'SYNTHESIZING' | 'READY' | 'ERROR';

export interface NarrationChapter {
  title: string;
  text: string;
}

export interface NarrationRecord {
  operation_id: string | null;
  status: NarrationStatus | null;
  enabled: boolean;
  reason?: string;
  chapters: NarrationChapter[];
  completed_parts?: number;
  total_parts?: number;
  error?: { message?: string } | null;
}

const narration = (lessonId: string) => `/study/lessons/${encodeURIComponent(lessonId)}/narration`;

export const reviewApi = {
  getStudyReviewDue: (limit?: number) =>
    apiRequest<ReviewDue>(`/study/review/due${limit === undefined ? '' : `?limit=${limit}`}`),
  reviewStudyItem: (itemId: string, answer: ReviewAnswer) =>
    apiRequest<ReviewGrade>(`/study/review/items/${encodeURIComponent(itemId)}`, jsonRequest('POST', answer)),

  getStudyNarration: (lessonId: string, signal?: AbortSignal) =>
    apiRequest<NarrationRecord>(narration(lessonId), { signal }),
  prepareStudyNarration: (lessonId: string, signal?: AbortSignal) =>
    apiRequest<NarrationRecord>(narration(lessonId), { ...jsonRequest('POST'), signal }),
  getStudyNarrationAudio: (lessonId: string, operationId: string, chapter: number, signal?: AbortSignal) =>
    apiRequest<Blob>(`${narration(lessonId)}/${encodeURIComponent(operationId)}/audio/${chapter}`, {
      responseType: 'blob',
      signal,
    }),
};
