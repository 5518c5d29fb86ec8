import { meterPercent, timeLeftToday } from './dayGuidance';
import { GuidanceTexts } from './guidanceTexts';
import type { DayState } from './useDayData';

export interface StatePanelProps {
  day: DayState;
  date: Date;
  focusFree: boolean;
  onFocus(): void;
  onJourney(): void;
}

function Meter({ percent, label }: { percent: number; label: string }) {
  return (
    <div className="guidance-meter" role="meter" aria-label={label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(percent)}>
      <span style={{ width: `${percent}%` }} />
    </div>
  );
}

/** The user's state beside the steps: daily activity, streak, energy, level and points, the challenge. */
export function StatePanel({ day, date, focusFree, onFocus, onJourney }: StatePanelProps) {
  const { profile, daily, challenge } = day;
  const streak = profile?.streak_days ?? 0;
  const left = timeLeftToday(date);
  const goal = challenge?.desafio;
  return (
    <aside className="guidance-side mat" aria-label={GuidanceTexts.stateTitle}>
      <h2 className="n-kicker">{GuidanceTexts.stateTitle}</h2>
      {daily &&
        (daily.target_met ? (
          <div className="guidance-block" data-strand="">
            <p className="n-kicker">{GuidanceTexts.dailyKicker}</p>
            <strong>{GuidanceTexts.dailyMet}</strong>
            <p>{GuidanceTexts.dailyCount(daily.cards_completed ?? 0)}</p>
          </div>
        ) : (
          <div className="guidance-block is-warning" data-strand="">
            <p className="n-kicker">{GuidanceTexts.dailyKicker}</p>
            <strong>{GuidanceTexts.dailyPending}</strong>
            <p>{GuidanceTexts.dailyLeft(left.hours, left.minutes, streak)}</p>
          </div>
        ))}
      {profile && (
        <div className="guidance-block" data-strand="">
          <dl className="guidance-facts">
            <dt>{GuidanceTexts.streak}</dt>
            <dd>{streak}d</dd>
            <dt>{GuidanceTexts.energy}</dt>
            <dd>
              {profile.stamina_current ?? '—'}/{profile.stamina_max ?? '—'}
            </dd>
            <dt>{GuidanceTexts.level}</dt>
            <dd>
              {profile.level ?? '—'}
              {profile.rank && ` · ${profile.rank}`}
            </dd>
          </dl>
          <Meter
            percent={meterPercent(profile.exp ?? 0, profile.exp_to_next ?? 0)}
            label={GuidanceTexts.points(profile.exp ?? 0, profile.exp_to_next ?? 0)}
          />
          <p className="muted">{GuidanceTexts.points(profile.exp ?? 0, profile.exp_to_next ?? 0)}</p>
        </div>
      )}
      <div className="guidance-links" data-strand="">
        {focusFree && (
          <button type="button" className="link-btn" onClick={onFocus}>
            {GuidanceTexts.focusLink}
          </button>
        )}
        <button type="button" className="link-btn" onClick={onJourney}>
          {GuidanceTexts.activityLink}
        </button>
      </div>
      {goal && (
        <div className="guidance-block" data-strand="">
          <p className="n-kicker">{GuidanceTexts.challengeKicker(goal.recompensa_exp ?? 0)}</p>
          <strong>{goal.titulo}</strong>
          <p>{challenge.concluido ? GuidanceTexts.challengeDone : GuidanceTexts.challengeProgress(goal.progresso ?? 0, goal.alvo ?? 0)}</p>
          <Meter percent={meterPercent(goal.progresso ?? 0, goal.alvo ?? 0)} label={goal.titulo ?? ''} />
        </div>
      )}
    </aside>
  );
}
