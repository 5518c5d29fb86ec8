import type { BoardCard } from '../../core/api/areas/board';

/** Deadlines are calendar days in the time zone the server reads a bare day in, whatever the machine's zone. */
export const DEADLINE_TIME_ZONE = 'America/Sao_Paulo';

export const DONE_COLUMN = 'Done';
export const DOING_COLUMN = 'Doing';
export const TODO_COLUMN = 'To Do';

/** The board's difficulty scale, in energy points. */
export const DIFFICULTIES = [1, 2, 3, 5, 8, 13, 21] as const;
export const DEFAULT_DIFFICULTY = 2;

const CREATION_COST: ReadonlyMap<number, number> = new Map([
  [1, 5],
  [2, 8],
  [3, 13],
  [5, 21],
  [8, 34],
  [13, 55],
  [21, 89],
]);
const COST_PER_POINT_OFF_SCALE = 4;

/** Energy spent on creating a card of this difficulty. */
export function creationCost(difficulty: number): number {
  return CREATION_COST.get(difficulty) ?? COST_PER_POINT_OFF_SCALE * difficulty;
}

export function isDone(card: Pick<BoardCard, 'list' | 'due_complete'>): boolean {
  return card.list === DONE_COLUMN || card.due_complete === true;
}

/** The due moment in epoch ms; null when absent or not a date. */
export function dueTime(card: Pick<BoardCard, 'due'>): number | null {
  if (!card.due) return null;
  const time = Date.parse(card.due);
  return Number.isFinite(time) ? time : null;
}

export function isOverdue(card: Pick<BoardCard, 'list' | 'due' | 'due_complete'>, now: number): boolean {
  const due = dueTime(card);
  return due !== null && card.due_complete !== true && card.list !== DONE_COLUMN && due < now;
}

export function difficultyOf(card: Pick<BoardCard, 'difficulty'>): number {
  return typeof card.difficulty === 'number' && Number.isFinite(card.difficulty) ? card.difficulty : 0;
}

const MINUTES_PER_HOUR = 60;

/** 45 → "45m", 60 → "1h", 90 → "1h 30m". */
export function minutesText(minutes: number): string {
  const whole = Math.max(0, Math.round(minutes));
  if (whole < MINUTES_PER_HOUR) return `${whole}m`;
  const rest = whole % MINUTES_PER_HOUR;
  const hours = `${Math.floor(whole / MINUTES_PER_HOUR)}h`;
  return rest === 0 ? hours : `${hours} ${rest}m`;
}

export type DueUrgency = 'overdue' | 'urgent' | 'soon' | 'future';

const MS_PER_HOUR = 3_600_000;
const URGENT_HOURS = 24;
const SOON_HOURS = 72;

/** Made once: a formatter per call would cost more than the rest of a large board's render. */
const DAY_FORMAT = new Intl.DateTimeFormat('pt-BR', { timeZone: DEADLINE_TIME_ZONE, day: '2-digit', month: '2-digit' });
const DAY_YEAR_FORMAT = new Intl.DateTimeFormat('pt-BR', {
  timeZone: DEADLINE_TIME_ZONE,
  day: '2-digit',
  month: '2-digit',
  year: 'numeric',
});
const TIME_FORMAT = new Intl.DateTimeFormat('pt-BR', { timeZone: DEADLINE_TIME_ZONE, hour: '2-digit', minute: '2-digit' });
const YEAR_FORMAT = new Intl.DateTimeFormat('en-CA', { timeZone: DEADLINE_TIME_ZONE, year: 'numeric' });

export interface DeadlineBadge {
  urgency: DueUrgency;
  /** "dd/mm hh:mm" on the deadline's calendar, "dd/mm/aaaa hh:mm" when the year is not the current one. */
  text: string;
}

/** The deadline badge of an open card with a due date; null for done cards and cards without one. */
export function deadlineBadge(card: Pick<BoardCard, 'list' | 'due' | 'due_complete'>, now: number): DeadlineBadge | null {
  const due = dueTime(card);
  if (due === null || isDone(card)) return null;
  const hoursLeft = (due - now) / MS_PER_HOUR;
  const urgency: DueUrgency =
    hoursLeft < 0 ? 'overdue' : hoursLeft < URGENT_HOURS ? 'urgent' : hoursLeft < SOON_HOURS ? 'soon' : 'future';
  const moment = new Date(due);
  const sameYear = YEAR_FORMAT.format(moment) === YEAR_FORMAT.format(now);
  return { urgency, text: `${(sameYear ? DAY_FORMAT : DAY_YEAR_FORMAT).format(moment)} ${TIME_FORMAT.format(moment)}` };
}
