import type { BoardStats } from '../../core/api/areas/board';
import { BoardTexts } from './boardTexts';
import { minutesText } from './cardFacts';

const count = (value: number | undefined) => String(value ?? 0);

export function StatsStrip({ stats }: { stats: BoardStats }) {
  const items: [string, string][] = [
    [count(stats.sprints_finalized), BoardTexts.stats.sprints],
    [count(stats.cards_completed_total), BoardTexts.stats.completed],
    [count(stats.cards_completed_week), BoardTexts.stats.week],
    [minutesText(stats.hunt_minutes_total ?? 0), BoardTexts.stats.focus],
    [`${count(stats.streak_days)}d`, BoardTexts.stats.streak],
  ];
  return (
    <dl className="board-stats">
      {items.map(([value, label]) => (
        <div key={label} className="board-stat">
          <dt>{label}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
