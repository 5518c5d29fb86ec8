import { apiRequest, jsonRequest } from '../apiRequest';

export type BoardDifficulty = 1 | 2 | 3 | 5 | 8 | 13 | 21;

export interface BoardLabel {
  id: string;
  name: string;
  /** Not shown. */
  color?: string | null;
}

export interface BoardCard {
  id: string;
  title: string;
  /** The column holding the card. */
  list: string;
  difficulty?: number | null;
  desc?: string;
  /** ISO date-time, or null. */
  due?: string | null;
  due_complete?: boolean;
  labels?: BoardLabel[];
  /** Focus minutes already invested. */
  minutes?: number;
}

export interface BoardColumn {
  id: string;
  /** The column's identity everywhere in the client. */
  name: string;
  cards?: BoardCard[];
}

export interface Board {
  columns?: BoardColumn[];
  can_finalize_sprint?: boolean;
}

export interface BoardStats {
  sprints_finalized?: number;
  cards_completed_total?: number;
  cards_completed_week?: number;
  hunt_minutes_total?: number;
  streak_days?: number;
}

export interface CreatedCard {
  card: BoardCard;
  stamina_current?: number;
}

/** The fields an edit may change; `clear_due` removes the deadline and never comes with `due`. */
export type CardChanges = Partial<Pick<BoardCard, 'title' | 'difficulty' | 'desc' | 'due'>> & { clear_due?: true };

export type MoveSource = 'drag_drop' | 'keyboard' | 'manual';

/** What a move sends: the target alone when finishing a card, with where from and where to otherwise. */
export interface CardMove {
  list: string;
  source?: MoveSource;
  pos?: 'top';
}

/** Exactly one action per bulk request. */
export type BulkAction =
  | { move_to: string }
  | { add_label: string }
  | { remove_label: string }
  | { due: string }
  | { clear_due: true }
  | { archive: true };

export interface BulkResult {
  done?: unknown[];
  failed?: unknown[];
}

const card = (cardId: string) => `/board/cards/${cardId}`;

export const boardApi = {
  getBoard: () => apiRequest<Board>('/board'),
  listBoardLabels: () => apiRequest<BoardLabel[]>('/board/labels'),
  getBoardStats: () => apiRequest<BoardStats>('/board/stats'),
  createCard: (body: { title: string; difficulty: number; list: string }) =>
    apiRequest<CreatedCard>('/board/cards', jsonRequest('POST', body)),
  /** Sends only the fields that changed. */
  updateCard: (cardId: string, changes: CardChanges) =>
    apiRequest<unknown>(card(cardId), jsonRequest('PATCH', changes)),
  moveCard: (cardId: string, move: CardMove) =>
    apiRequest<Partial<BoardCard>>(`${card(cardId)}/move`, jsonRequest('POST', move)),
  addCardLabel: (cardId: string, name: string) =>
    apiRequest<{ label_id?: string }>(`${card(cardId)}/labels`, jsonRequest('POST', { name })),
  removeCardLabel: (cardId: string, labelId: string) =>
    apiRequest<unknown>(`${card(cardId)}/labels/${labelId}`, jsonRequest('DELETE')),
  archiveCard: (cardId: string) => apiRequest<unknown>(card(cardId), jsonRequest('DELETE')),
  bulkUpdateCards: (cardIds: readonly string[], action: BulkAction) =>
    apiRequest<BulkResult>('/board/cards/bulk', jsonRequest('POST', { card_ids: cardIds, ...action })),
};
