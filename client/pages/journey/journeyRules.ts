import type { Penalty, PointsLogEntry } from '../../core/game/gameRecords';
import { penaltyLabel } from '../../core/game/penalties';
import { JourneyTexts } from './journeyTexts';

/** A penalty in one line: its label, its cause and its effects. */
export function penaltyText(penalty: Penalty): { label: string; detail: string } {
  const effects = Object.entries(penalty.effects ?? {}).map(([name, value]) => `${name} ${String(value)}`);
  const cause = penalty.triggered_by || JourneyTexts.penaltyDefaultCause;
  return {
    label: penaltyLabel(penalty.penalty_type),
    detail: effects.length > 0 ? `${cause}${JourneyTexts.penaltyEffect}${effects.join(', ')}.` : cause,
  };
}

export interface DayTotal {
  day: string;
  /** Month and day, "MM-DD". */
  label: string;
  total: number;
}

const UNKNOWN_DAY = 'unknown';
const SHOWN_DAYS = 14;

/** Points summed per day, the last 14 days in text order. */
export function pointsByDay(entries: readonly PointsLogEntry[]): DayTotal[] {
  const totals = new Map<string, number>();
  for (const entry of entries) {
    const day = entry.created_at ? entry.created_at.slice(0, 10) : UNKNOWN_DAY;
    totals.set(day, (totals.get(day) ?? 0) + (entry.amount ?? 0));
  }
  return [...totals.keys()]
    .sort()
    .slice(-SHOWN_DAYS)
    .map((day) => ({ day, label: day.slice(5), total: totals.get(day) ?? 0 }));
}

/** The feed's time: two-digit day, short month, hour and minute in pt-BR. */
export function feedTime(iso: string | undefined): string {
  const time = iso ? Date.parse(iso) : Number.NaN;
  if (!Number.isFinite(time)) return JourneyTexts.noTime;
  return new Date(time).toLocaleString('pt-BR', { day: '2-digit', month: 'short', hour: '2-digit', minute: '2-digit' });
}

/** Today in local time, as the daily activity route takes it. */
export function localDay(now: Date): string {
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
