import type { BarTone, StatPair } from './lineShapes';
import { A2UI_TEXTS } from './a2uiTexts';

const PERCENT_MIN = 0;
const PERCENT_MAX = 100;

const numberFormat = new Intl.NumberFormat('pt-BR');

/** Event categories with a colour of their own; any other is drawn neutral. */
const EVENT_TONES: Record<string, string> = {
  CARD: 'info',
  QUEST: 'gold',
  MISSION: 'mp',
  SHADOW: 'mp',
  EXP: 'ok',
  LEVEL: 'ok',
  POMODORO: 'accent',
  PENALTY: 'bad',
  STAMINA: 'warn',
};

interface ProgressLineProps {
  label: string;
  tone: BarTone;
  current: number;
  max: number;
  percent: number;
}

export function ProgressLine({ label, tone, current, max, percent }: ProgressLineProps) {
  const width = Math.min(PERCENT_MAX, Math.max(PERCENT_MIN, percent));
  return (
    <div className="a2ui-progress">
      <span className="a2ui-progress-label">{label}</span>
      <span
        className="n-bar a2ui-progress-bar"
        role="progressbar"
        aria-label={label}
        aria-valuemin={PERCENT_MIN}
        aria-valuemax={PERCENT_MAX}
        aria-valuenow={width}
      >
        <span className={`a2ui-progress-fill tone-${tone}`} style={{ width: `${width}%` }} />
      </span>
      <span className="a2ui-progress-value">
        {numberFormat.format(current)}/{numberFormat.format(max)} · {numberFormat.format(percent)}%
      </span>
    </div>
  );
}

export function StatRow({ stats }: { stats: StatPair[] }) {
  return (
    <div className="a2ui-stats">
      {stats.map((stat, index) => (
        <span key={index} className="n-chip a2ui-stat">
          <span aria-hidden="true">{stat.mark}</span>
          <span className="a2ui-stat-key">{stat.key}</span>
          <strong>{stat.value}</strong>
        </span>
      ))}
    </div>
  );
}

interface EventRowProps {
  time: string;
  name: string;
  category: string;
  detail: string;
}

export function EventRow({ time, name, category, detail }: EventRowProps) {
  return (
    <div className="a2ui-event">
      <span className="a2ui-event-time">{time}</span>
      <span className={`a2ui-pill tone-${EVENT_TONES[category] ?? 'neutral'}`}>{name}</span>
      {detail !== '' && (
        <span className="a2ui-cut" title={detail}>
          {detail}
        </span>
      )}
    </div>
  );
}

export function PointsLine({ amount, text }: { amount: number; text: string }) {
  return (
    <div className="a2ui-points">
      <span className={amount >= 0 ? 'a2ui-points-gain' : 'a2ui-points-loss'}>{A2UI_TEXTS.points(amount)}</span>
      <span className="a2ui-cut" title={text}>
        {text}
      </span>
    </div>
  );
}
