import type { ChipTone } from './routineLabels';
import './gameParts.css';

export function Chip({ label, tone }: { label: string; tone: ChipTone }) {
  return <span className={`routine-chip tone-${tone}`}>{label}</span>;
}

/** A thin progress bar; the percent is clamped to 0…100. */
export function Bar({ percent, label }: { percent: number; label?: string }) {
  const value = Math.max(0, Math.min(100, percent));
  return (
    <div className="routine-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(value)} aria-label={label}>
      <span style={{ width: `${value}%` }} />
    </div>
  );
}
