import { useEffect, useState } from 'react';
import { api } from '../../core/api/api';
import type { Wish, WishQuest } from '../../core/api/areas/wishes';
import { Bar, Chip } from '../../core/game/GameChip';
import { recurrenceLabel } from '../../core/game/routineLabels';
import { overallProgress, questPercent, sinceDate, wishChip } from './wishRules';
import { WishesTexts } from './wishesTexts';
import { UserText } from '../../core/text/userText';

interface WishCardProps {
  wish: Wish;
  onStatus(status: string): void;
  onDelete(): void;
}

/** One wish with its plan and the progress of its linked quests, read when the card first shows. */
export function WishCard({ wish, onStatus, onDelete }: WishCardProps) {
  const [quests, setQuests] = useState<WishQuest[] | null>(null);
  useEffect(() => {
    let live = true;
    api.listWishQuests(wish.id).then(
      (list) => live && setQuests(Array.isArray(list) ? list : []),
      () => live && setQuests([]),
    );
    return () => {
      live = false;
    };
  }, [wish.id]);
  const chip = wishChip(wish.status);
  const overall = overallProgress(quests ?? []);

  return (
    <article className="routine-card wish-card" data-wish={wish.id}>
      <header className="routine-card-head">
        <Chip label={chip.label} tone={chip.tone} />
        {wish.created_at && <span className="wish-since">{WishesTexts.since(sinceDate(wish.created_at))}</span>}
      </header>
      <h3 className="routine-card-title"><UserText text={wish.title} /></h3>
      {wish.description && <p className="routine-desc">{wish.description}</p>}
      {wish.plan_summary && <p className="wish-plan">{wish.plan_summary}</p>}
      {quests === null ? (
        <p className="routine-empty">{WishesTexts.readingQuests}</p>
      ) : quests.length === 0 ? (
        <p className="routine-empty">{WishesTexts.noQuests}</p>
      ) : (
        <>
          <ul className="wish-quests">
            {quests.map((quest) => (
              <li key={quest.id}>
                <div className="routine-progress">
                  <span><UserText text={quest.title} /></span>
                  <span>{`${quest.progress_current ?? 0}/${quest.progress_total ?? 0}`}</span>
                </div>
                <Bar percent={questPercent(quest)} label={quest.title} />
                <p className="wish-quest-line">
                  {recurrenceLabel(quest.recurrence)}
                  {quest.custom_days && quest.custom_days.length > 0 && ` (${quest.custom_days.join(',')})`}
                  {quest.reward_exp_per_day !== undefined && WishesTexts.rewardPerDay(quest.reward_exp_per_day)}
                </p>
                {quest.objective_per_day && <p className="wish-quest-line">{quest.objective_per_day}</p>}
              </li>
            ))}
          </ul>
          <Bar percent={overall.percent} />
          <p className="wish-overall">{WishesTexts.overall(overall.percent, overall.days)}</p>
        </>
      )}
      <div className="routine-actions">
        {wish.status === 'ACTIVE' && (
          <>
            <button type="button" className="n-btn" onClick={() => onStatus('PAUSED')}>
              {WishesTexts.pause}
            </button>
            <button type="button" className="n-btn" onClick={() => onStatus('COMPLETED')}>
              {WishesTexts.complete}
            </button>
          </>
        )}
        {wish.status === 'PAUSED' && (
          <button type="button" className="n-btn" onClick={() => onStatus('ACTIVE')}>
            {WishesTexts.resume}
          </button>
        )}
        <button type="button" className="n-btn is-danger" onClick={onDelete}>
          {WishesTexts.remove}
        </button>
      </div>
    </article>
  );
}
