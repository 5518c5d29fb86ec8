import type { RecurringQuest } from '../../game/gameRecords';
import { apiRequest, jsonRequest, requireUserId } from '../apiRequest';

/** A recurring quest as the planner proposes it; approval sends it back as it came. */
export interface SuggestedRoutine {
  title: string;
  description?: string;
  recurrence?: string;
  /** 0 Sunday … 6 Saturday, for "CUSTOM". */
  custom_days?: number[];
  objective_per_day?: string;
  card_difficulty?: number;
  card_name_template?: string;
  card_labels?: string[];
  duration_days?: number;
  reward_exp_per_day?: number;
}

export interface RoutineGoal {
  goal: string;
  context: string;
  duration_days: number;
}

export interface RoutineRefinement extends RoutineGoal {
  previous_suggestions: SuggestedRoutine[];
  feedback: string;
}

interface SuggestionsAnswer {
  suggestions?: SuggestedRoutine[];
}

const user = () => encodeURIComponent(requireUserId());
const suggestionsOf = (answer: SuggestionsAnswer | null | undefined) => answer?.suggestions ?? [];

export const routinesApi = {
  suggestRoutines: async (goal: RoutineGoal) =>
    suggestionsOf(await apiRequest<SuggestionsAnswer>('/recurring/suggest', jsonRequest('POST', goal))),
  refineRoutines: async (refinement: RoutineRefinement) =>
    suggestionsOf(await apiRequest<SuggestionsAnswer>('/recurring/refine', jsonRequest('POST', refinement))),
  createRoutine: async (suggestion: SuggestedRoutine) =>
    apiRequest<RecurringQuest>(`/recurring/${user()}/create`, jsonRequest('POST', suggestion)),
  setRoutineStatus: async (questId: string, status: string) =>
    apiRequest<RecurringQuest>(`/game/recurring/${user()}/${encodeURIComponent(questId)}`, jsonRequest('PUT', { status })),
  deleteRoutine: async (questId: string) =>
    apiRequest<unknown>(`/recurring/${user()}/${encodeURIComponent(questId)}`, jsonRequest('DELETE')),
  /** The account's days follow this zone from now on. */
  reportTimeZone: async (timeZone: string, utcOffsetMinutes: number) =>
    apiRequest<unknown>(
      `/game/time-zone/${user()}`,
      jsonRequest('PUT', { time_zone: timeZone, utc_offset_minutes: utcOffsetMinutes }),
    ),
};
