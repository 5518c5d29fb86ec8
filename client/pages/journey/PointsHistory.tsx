import type { PointsLogEntry } from '../../core/game/gameRecords';
import { pointsByDay } from './journeyRules';
import { JourneyTexts } from './journeyTexts';
import './journey.css';

const SHOWN_ENTRIES = 10;
const CHART_HEIGHT_PX = 110;

/** Points per day as bars (with two days or more) and the latest entries as lines. */
export function PointsHistory({ entries }: { entries: readonly PointsLogEntry[] }) {
  if (entries.length === 0) {
    return (
      <article className="journey-card">
        <p className="journey-kicker">{JourneyTexts.historyKicker}</p>
        <p>{JourneyTexts.historyEmpty}</p>
      </article>
    );
  }
  const days = pointsByDay(entries);
  const highest = Math.max(1, ...days.map((day) => day.total));
  return (
    <article className="journey-card">
      <p className="journey-kicker">{JourneyTexts.historyKicker}</p>
      {days.length >= 2 && (
        <div className="points-chart" role="img" aria-label={JourneyTexts.historyTotal}>
          {days.map((day) => (
            <div key={day.day} className="points-chart-day" title={`${JourneyTexts.historyTotal}: ${JourneyTexts.historyTooltip(day.total)}`}>
              <span className="points-chart-bar" style={{ height: `${(Math.max(0, day.total) / highest) * CHART_HEIGHT_PX}px` }} />
              <span>{day.label}</span>
            </div>
          ))}
        </div>
      )}
      <ul className="points-lines">
        {entries.slice(0, SHOWN_ENTRIES).map((entry) => {
          const gains = Object.entries(entry.attributes_affected ?? {}).map(([name, gain]) => `${name}+${gain}`);
          return (
            <li key={entry.id}>
              <span className={entry.amount >= 0 ? 'points-plus' : 'journey-amount is-bad'}>
                {entry.amount >= 0 ? `+${entry.amount}` : entry.amount}
              </span>{' '}
              {entry.source_detail || entry.source || '?'}
              {gains.length > 0 && ` · ${gains.join(', ')}`}
            </li>
          );
        })}
      </ul>
    </article>
  );
}
