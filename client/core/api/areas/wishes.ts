import { apiRequest, jsonRequest, requireUserId } from '../apiRequest';

export interface Wish {
  id: string;
  title: string;
  description?: string;
  plan_summary?: string;
  /** "ACTIVE", "PAUSED", "COMPLETED" or "ABANDONED". */
  status?: string;
  created_at?: string;
}

export interface WishQuest {
  id: string;
  title: string;
  progress_current?: number;
  /** Days. */
  progress_total?: number;
  recurrence?: string;
  custom_days?: number[];
  reward_exp_per_day?: number;
  objective_per_day?: string;
}

const wishes = () => `/game/wishes/${encodeURIComponent(requireUserId())}`;
const wish = (wishId: string) => `${wishes()}/${encodeURIComponent(wishId)}`;

export const wishesApi = {
  listWishes: async () => apiRequest<Wish[]>(wishes()),
  listWishQuests: async (wishId: string) => apiRequest<WishQuest[]>(`${wish(wishId)}/quests`),
  planWish: (title: string) => apiRequest<Wish>('/wishes/plan', jsonRequest('POST', { title, description: '' })),
  setWishStatus: async (wishId: string, status: string) => apiRequest<Wish>(wish(wishId), jsonRequest('PUT', { status })),
  deleteWish: async (wishId: string) => apiRequest<unknown>(wish(wishId), jsonRequest('DELETE')),
};
