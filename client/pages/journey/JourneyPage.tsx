import { useCallback, useState } from 'react';
import { journeyClassLabel } from '../../core/game/classLabels';
import { mergeExpIntoCauses } from '../../core/game/expMerge';
import { challengeMeter, dailyActivityMissed, energyMeter, nextLevel, pointsMeter, pointsMissing } from '../../core/game/meters';
import { penaltyTimeLeft } from '../../core/game/penalties';
import { streakText } from '../../core/game/vocabulary';
import { Route } from '../../core/routes';
import { EventKind } from '../../core/stream/eventKinds';
import { useLiveRefresh } from '../../core/stream/useLiveRefresh';
import { feedTime, penaltyText } from './journeyRules';
import { FEED_CATEGORIES, JourneyTexts } from './journeyTexts';
import { useFeed, useStanding } from './useStanding';
import './journey.css';

const JOURNEY_KINDS = [
  EventKind.card,
  EventKind.sprint,
  EventKind.pomodoro,
  EventKind.meeting,
  EventKind.study,
  EventKind.exp,
  EventKind.level,
  EventKind.rank,
  EventKind.playerClass,
  EventKind.challenge,
  EventKind.quest,
  EventKind.wish,
  EventKind.stamina,
  EventKind.penalty,
  EventKind.daily,
];

const noRoute = () => undefined;

function Meter({ percent, label, tall = false }: { percent: number; label: string; tall?: boolean }) {
  return (
    <div className={tall ? 'journey-meter is-tall' : 'journey-meter'} role="meter" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(percent)} aria-label={label}>
      <span style={{ width: `${percent}%` }} />
    </div>
  );
}

/** The user's standing in the game, the penalties in force and the last 14 days of activity. */
export function JourneyPage({ go = noRoute }: { go?: (route: string) => void }) {
  const { standing, reload } = useStanding();
  const [category, setCategory] = useState<string | null>(null);
  const { feed, reload: reloadFeed } = useFeed(category);
  const refreshAll = useCallback(() => {
    void reload();
    void reloadFeed();
  }, [reload, reloadFeed]);
  useLiveRefresh(refreshAll, JOURNEY_KINDS);

  if (standing.loading) return <p className="journey-loading">{JourneyTexts.loading}</p>;
  if (standing.profileFailed && standing.profile === null) {
    return (
      <div className="journey-alert" role="alert">
        <p>{JourneyTexts.profileFailed}</p>
        <button type="button" className="n-btn" onClick={() => void reload()}>
          {JourneyTexts.retry}
        </button>
      </div>
    );
  }
  const profile = standing.profile ?? {};
  const exp = profile.exp ?? 0;
  const toNext = profile.exp_to_next ?? JourneyTexts.noTime;
  const daily = standing.daily;
  const missed = dailyActivityMissed(daily);
  const goal = standing.challenge?.desafio;
  const now = Date.now();
  const lines = mergeExpIntoCauses(feed.events);

  return (
    <section className="journey-page">
      <div className="journey-cards">
        <article className="journey-card" aria-label={JourneyTexts.levelBlock}>
          <p className="journey-kicker">{JourneyTexts.levelKicker}</p>
          <p className="journey-big">{profile.level ?? JourneyTexts.noTime}</p>
          <p>{JourneyTexts.rankLine(profile.rank ?? JourneyTexts.noTime, journeyClassLabel(profile.player_class))}</p>
          <Meter tall percent={pointsMeter(profile)} label={JourneyTexts.meterLabel(exp, toNext)} />
          <p>{JourneyTexts.pointsLine(exp, toNext, pointsMissing(profile), nextLevel(profile))}</p>
          <p className="journey-note">{JourneyTexts.pointsNote}</p>
        </article>
        <article className="journey-card">
          <p className="journey-kicker">{JourneyTexts.energyKicker}</p>
          <p className="journey-big">
            {profile.stamina_current ?? JourneyTexts.noTime}
            <small>/{profile.stamina_max ?? JourneyTexts.noTime}</small>
          </p>
          <Meter
            percent={energyMeter(profile)}
            label={JourneyTexts.energyMeterLabel(profile.stamina_current ?? JourneyTexts.noTime, profile.stamina_max ?? JourneyTexts.noTime)}
          />
          <p className="journey-note">{JourneyTexts.energyNote}</p>
        </article>
        <article className={missed ? 'journey-card is-warn' : 'journey-card'} data-testid="streak-card">
          <p className="journey-kicker">{JourneyTexts.streakKicker}</p>
          <p className="journey-big">{streakText(profile.streak_days ?? 0)}</p>
          {daily === null ? (
            <p>{JourneyTexts.streakUnread}</p>
          ) : missed ? (
            <>
              <p>{JourneyTexts.streakMissing}</p>
              <button type="button" className="n-btn" onClick={() => go(Route.board)}>
                {JourneyTexts.openBoard}
              </button>
            </>
          ) : (
            <p>{JourneyTexts.streakMet(daily.cards_completed ?? 0)}</p>
          )}
        </article>
        {goal && (
          <article className="journey-card">
            <p className="journey-kicker">{JourneyTexts.challengeKicker(goal.recompensa_exp ?? JourneyTexts.noTime)}</p>
            <p>{goal.titulo}</p>
            <Meter percent={challengeMeter(goal)} label={JourneyTexts.challengeMeterLabel(goal.progresso ?? 0, goal.alvo ?? 0)} />
            <p>
              {standing.challenge?.concluido
                ? standing.challenge.recompensa_reivindicada
                  ? JourneyTexts.challengeClaimed
                  : JourneyTexts.challengeUnclaimed
                : JourneyTexts.challengeProgress(goal.progresso ?? 0, goal.alvo ?? 0)}
            </p>
          </article>
        )}
      </div>
      {standing.penalties.length > 0 && (
        <section className="journey-penalties" aria-label={JourneyTexts.penaltiesKicker}>
          <p className="journey-kicker">{JourneyTexts.penaltiesKicker}</p>
          <ul>
            {standing.penalties.map((penalty) => {
              const text = penaltyText(penalty);
              return (
                <li key={penalty.id}>
                  <strong>{text.label}</strong> <span>{text.detail}</span>
                  {penalty.expires_at && <em> {penaltyTimeLeft(penalty.expires_at, now)}</em>}
                </li>
              );
            })}
          </ul>
        </section>
      )}
      <section className="journey-feed" aria-label={JourneyTexts.feedKicker}>
        <p className="journey-kicker">{JourneyTexts.feedKicker}</p>
        <div className="journey-filter" role="radiogroup" aria-label={JourneyTexts.feedFilter}>
          {FEED_CATEGORIES.map((choice) => (
            <button
              key={choice.label}
              type="button"
              role="radio"
              aria-checked={category === choice.key}
              className={category === choice.key ? 'journey-chip is-active' : 'journey-chip'}
              onClick={() => setCategory(choice.key)}
            >
              {choice.label}
            </button>
          ))}
        </div>
        {feed.failed ? (
          <p>
            {JourneyTexts.feedFailed}
            <button type="button" className="link-btn" onClick={() => void reloadFeed()}>
              {JourneyTexts.retry}
            </button>
          </p>
        ) : feed.loading && feed.events.length === 0 ? (
          <p>{JourneyTexts.feedLoading}</p>
        ) : lines.length === 0 ? (
          <p>{JourneyTexts.feedEmpty(category !== null)}</p>
        ) : (
          <ol className="journey-lines" aria-busy={feed.loading}>
            {lines.map((line) => (
              <li key={line.id}>
                <time>{feedTime(line.event.created_at)}</time>
                <span title={line.text}>{line.text}</span>
                {line.amount !== undefined && (
                  <span className={line.amount < 0 ? 'journey-amount is-bad' : 'journey-amount'}>
                    {line.amount > 0 ? `+${line.amount}` : line.amount}
                  </span>
                )}
              </li>
            ))}
          </ol>
        )}
        {feed.partial.length > 0 && <p className="journey-note">{JourneyTexts.feedPartial(feed.partial.join(', '))}</p>}
        {feed.truncated && <p className="journey-note">{JourneyTexts.feedTruncated}</p>}
      </section>
    </section>
  );
}
