import type { StreamEvent } from '../stream/streamEvent';

/** The player's standing, as the server keeps it. */
export interface GameProfile {
  level?: number;
  rank?: string;
  /** Class code; views show it by its label. */
  player_class?: string;
  /** Points earned inside the current level. */
  exp?: number;
  /** Points the current level needs in all. */
  exp_to_next?: number;
  stamina_current?: number;
  stamina_max?: number;
  streak_days?: number;
}

export interface DailyActivity {
  target_met?: boolean;
  cards_completed?: number;
}

export interface ChallengeGoal {
  titulo?: string;
  progresso?: number;
  alvo?: number;
  recompensa_exp?: number;
}

export interface DailyChallenge {
  /** Absent when there is no challenge today. */
  desafio?: ChallengeGoal | null;
  concluido?: boolean;
  recompensa_reivindicada?: boolean;
}

export interface Penalty {
  id: string;
  penalty_type: string;
  triggered_by?: string;
  effects?: Record<string, unknown>;
  expires_at?: string;
}

export type QuestStatus = 'ACTIVE' | 'COMPLETED' | 'FAILED';

export interface Quest {
  id: string;
  title: string;
  quest_type?: string;
  status?: string;
  objective?: string;
  description?: string;
  deadline?: string | null;
  progress_current?: number;
  progress_total?: number;
  reward_exp?: number;
  reward_extra?: Record<string, unknown>;
  penalty?: Record<string, unknown>;
  completed_at?: string | null;
}

export interface RecurringQuest {
  id: string;
  title: string;
  description?: string;
  status?: string;
  recurrence?: string;
  objective_per_day?: string;
  card_difficulty?: number;
  card_name_template?: string;
  card_labels?: string[];
  start_date?: string;
  end_date?: string;
  progress_current?: number;
  /** Days. */
  progress_total?: number;
  duration_days?: number;
  /** 0 Sunday … 6 Saturday, for "CUSTOM". */
  custom_days?: number[];
  reward_exp_per_day?: number;
}

export interface PointsLogEntry {
  id: string;
  created_at: string;
  /** May be negative. */
  amount: number;
  source?: string;
  source_detail?: string;
  attributes_affected?: Record<string, number>;
}

/** A server event record; the live stream sends the same shape. */
export interface EventRecord extends StreamEvent {
  id?: string;
  created_at?: string;
}

export interface RecentEvents {
  events: EventRecord[];
  /** Names of the sources that did not answer. */
  partial: string[];
  truncated: boolean;
}
