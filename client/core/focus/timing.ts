import type { FocusSession } from './focusSession';

const MS_PER_SECOND = 1000;
const SECONDS_PER_MINUTE = 60;

/** Where a session stands at one moment. */
export interface SessionTiming {
  elapsedSeconds: number;
  elapsedMinutes: number;
  remainingSeconds: number;
  /** A session exists and no time remains. */
  expired: boolean;
  /** The remaining time, or "+" and the overtime once expired. */
  clock: string;
  /** How much of the planned time has passed, 0 to 100; full once expired. */
  progressPercent: number;
}

/** Whole minutes and the seconds left over, two digits at least each: 125 minutes read "125:00". */
export function clockText(totalSeconds: number): string {
  const seconds = Math.max(0, Math.floor(totalSeconds));
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${pad(Math.floor(seconds / SECONDS_PER_MINUTE))}:${pad(seconds % SECONDS_PER_MINUTE)}`;
}

const IDLE: SessionTiming = {
  elapsedSeconds: 0,
  elapsedMinutes: 0,
  remainingSeconds: 0,
  expired: false,
  clock: clockText(0),
  progressPercent: 0,
};

/** The derived values of `session` at `now` (epoch ms); all zero without a session. */
export function sessionTiming(session: FocusSession | null, now: number): SessionTiming {
  if (session === null) return IDLE;
  const elapsedSeconds = Math.max(0, Math.floor((now - session.startedAt) / MS_PER_SECOND));
  const plannedSeconds = session.plannedMinutes * SECONDS_PER_MINUTE;
  const remainingSeconds = Math.max(0, plannedSeconds - elapsedSeconds);
  const expired = remainingSeconds === 0;
  const progress = plannedSeconds === 0 ? 0 : Math.min(100, (elapsedSeconds / plannedSeconds) * 100);
  return {
    elapsedSeconds,
    elapsedMinutes: Math.floor(elapsedSeconds / SECONDS_PER_MINUTE),
    remainingSeconds,
    expired,
    clock: expired ? `+${clockText(elapsedSeconds - plannedSeconds)}` : clockText(remainingSeconds),
    progressPercent: expired ? 100 : progress,
  };
}
