export type Urgency = 'overdue' | 'urgent' | 'soon' | 'future';

/** How close a due time is, in words and numbers the task list and the board show. */
export interface DeadlineUrgency {
  urgency: Urgency;
  /** "HH:MM" when due today, else "DD/MM HH:MM". */
  dateText: string;
  /** "3h atrás", "2d atrás", "em 30min", "em 5h", "em 2d". */
  relativeText: string;
}

const MS_PER_MINUTE = 60_000;
const MINUTES_PER_HOUR = 60;
const HOURS_PER_DAY = 24;
const URGENT_MINUTES = 1440;
const SOON_MINUTES = 4320;

const pad = (value: number) => String(value).padStart(2, '0');

function dateText(due: Date, now: Date): string {
  const time = `${pad(due.getHours())}:${pad(due.getMinutes())}`;
  return due.toDateString() === now.toDateString() ? time : `${pad(due.getDate())}/${pad(due.getMonth() + 1)} ${time}`;
}

function relativeText(minutes: number, overdue: boolean): string {
  if (overdue) {
    const hours = Math.abs(Math.floor(minutes / MINUTES_PER_HOUR));
    return hours >= HOURS_PER_DAY ? `${Math.floor(hours / HOURS_PER_DAY)}d atrás` : `${hours}h atrás`;
  }
  if (minutes < MINUTES_PER_HOUR) return `em ${minutes}min`;
  if (minutes < URGENT_MINUTES) return `em ${Math.floor(minutes / MINUTES_PER_HOUR)}h`;
  return `em ${Math.floor(minutes / URGENT_MINUTES)}d`;
}

/** The due time as a date, or null when it is absent or not a valid date. */
export function dueTime(due: string | null | undefined): Date | null {
  if (!due) return null;
  const date = new Date(due);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** The urgency of `due` seen at `now`; null when the due is absent or not a valid date. */
export function deadlineUrgency(due: string | null | undefined, now: Date): DeadlineUrgency | null {
  const date = dueTime(due);
  if (date === null) return null;
  const overdue = date.getTime() < now.getTime();
  const minutes = Math.round((date.getTime() - now.getTime()) / MS_PER_MINUTE);
  let urgency: Urgency = 'future';
  if (overdue) urgency = 'overdue';
  else if (minutes <= URGENT_MINUTES) urgency = 'urgent';
  else if (minutes <= SOON_MINUTES) urgency = 'soon';
  return { urgency, dateText: dateText(date, now), relativeText: relativeText(minutes, overdue) };
}
