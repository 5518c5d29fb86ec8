import type { DailyActivity, DailyChallenge, GameProfile, Penalty, PointsLogEntry, Quest, QuestStatus, RecentEvents, RecurringQuest } from '../../game/gameRecords';
import { apiRequest, jsonRequest, requireUserId } from '../apiRequest';

const DEFAULT_POINTS_LOG_LIMIT = 15;
const DEFAULT_EVENT_DAYS = 14;
const DEFAULT_EVENT_LIMIT = 80;

const user = () => encodeURIComponent(requireUserId());
const withStatus = (path: string, status?: string) =>
  status ? `${path}?status=${encodeURIComponent(status)}` : path;

export interface RecentEventsQuery {
  days?: number;
  limit?: number;
  /** "tarefas", "estudo", "pontos" or "rotina"; none for all. */
  category?: string;
}

export const gameApi = {
  getGameProfile: async () => apiRequest<GameProfile>(`/game/profile/${user()}`),
  /** `date` is the local calendar day as YYYY-MM-DD. */
  getDailyActivity: async (date: string) => apiRequest<DailyActivity>(`/game/daily/${user()}/${date}`),
  getDesafio: async () => apiRequest<DailyChallenge>(`/game/desafio/${user()}`),
  /** Answers the updated challenge record. */
  reivindicarDesafio: async () => apiRequest<DailyChallenge>(`/game/desafio/${user()}/reivindicar`, jsonRequest('POST')),
  listPenalties: async () => apiRequest<Penalty[]>(`/game/penalties/${user()}`),
  listQuests: async (status?: QuestStatus) => apiRequest<Quest[]>(withStatus(`/game/quests/${user()}`, status)),
  listRecurringQuests: async (status?: string) =>
    apiRequest<RecurringQuest[]>(withStatus(`/game/recurring/${user()}`, status)),
  listPointsLog: async (limit = DEFAULT_POINTS_LOG_LIMIT) =>
    apiRequest<PointsLogEntry[]>(`/game/exp/${user()}?limit=${limit}`),
  listRecentEvents: ({ days = DEFAULT_EVENT_DAYS, limit = DEFAULT_EVENT_LIMIT, category }: RecentEventsQuery = {}) =>
    apiRequest<RecentEvents>(
      `/events/recent?days=${days}&limit=${limit}${category ? `&category=${encodeURIComponent(category)}` : ''}`,
    ),
  synchronise: (force = false) => apiRequest<unknown>(force ? '/sync?force=true' : '/sync', jsonRequest('POST')),
};
