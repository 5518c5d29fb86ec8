import { apiRequest, jsonRequest } from '../apiRequest';

type Id = string | number;

/** An open task, as the task list receives it. */
export interface HuntCard {
  id: Id;
  name: string;
  list_name?: string;
  /** Date-time text, or absent. */
  due?: string | null;
  minutes_logged?: number;
  labels?: string[];
  desc?: string | null;
}

export interface ActiveHuntCards {
  to_do?: HuntCard[];
  doing?: HuntCard[];
}

export interface CompleteHuntBody {
  card_id: Id;
  logged_minutes: number;
  move_to_done: boolean;
  session_id: string;
}

/** What the client reads of a completed session's answer; the server may send more. */
export interface CompleteHuntAnswer {
  project_progress?: unknown;
  project?: unknown;
  goals_achieved?: unknown;
  project_progress_error?: unknown;
}

export interface AbortHuntBody {
  card_id: Id;
  card_name: string;
  planned_minutes: number;
  elapsed_minutes: number;
}

const DONE_LIST = 'Done';

export const focusApi = {
  getActiveHuntCards: () => apiRequest<ActiveHuntCards>('/game/pomodoro/active-cards'),
  startHunt: (cardId: Id, plannedMinutes: number) =>
    apiRequest('/game/pomodoro/start', jsonRequest('POST', { card_id: cardId, planned_minutes: plannedMinutes })),
  completeHunt: (body: CompleteHuntBody) =>
    apiRequest<CompleteHuntAnswer>('/game/pomodoro/complete', jsonRequest('POST', body)),
  abortHunt: (body: AbortHuntBody) => apiRequest('/game/pomodoro/abort', jsonRequest('POST', body)),
  /** Moves a card whose focus time was just logged to the "Done" list. */
  moveHuntCardToDone: (cardId: Id) =>
    apiRequest(`/board/cards/${encodeURIComponent(String(cardId))}/move`, jsonRequest('POST', { list: DONE_LIST })),
};
