import type { Quest } from '../../core/game/gameRecords';
import { isQuestOverdue, questProgress } from '../../core/game/quests';
import { Bar, Chip } from '../../core/game/GameChip';
import { questTypeChip } from '../../core/game/routineLabels';
import { RoutinesTexts } from './routinesTexts';
import { UserText } from '../../core/text/userText';

const shortDate = (iso: string) =>
  new Date(iso).toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit', year: '2-digit' });
const dateTime = (iso: string) => new Date(iso).toLocaleString('pt-BR');
const entries = (map: Record<string, unknown> | undefined) =>
  Object.entries(map ?? {})
    .map(([key, value]) => `${key}: ${String(value)}`)
    .join(', ');

interface QuestCardProps {
  quest: Quest;
  expanded: boolean;
  now: number;
  onToggle(): void;
}

export function QuestCard({ quest, expanded, now, onToggle }: QuestCardProps) {
  const type = questTypeChip(quest.quest_type);
  const overdue = isQuestOverdue(quest, now);
  const percent = questProgress(quest);
  const extras = entries(quest.reward_extra);
  const penalty = entries(quest.penalty);
  return (
    <article className={`routine-card quest-card${overdue ? ' is-overdue' : ''}`}>
      <button type="button" className="quest-card-face" aria-expanded={expanded} onClick={onToggle}>
        <span className="routine-card-head">
          <Chip label={type.label} tone={type.tone} />
          {quest.deadline && (
            <span className={overdue ? 'quest-deadline is-bad' : 'quest-deadline'}>
              {overdue ? `⚠ ${RoutinesTexts.overdue(shortDate(quest.deadline))}` : RoutinesTexts.deadline(shortDate(quest.deadline))}
            </span>
          )}
        </span>
        <span className="routine-card-title"><UserText text={quest.title} /></span>
        <span className={expanded ? 'routine-desc' : 'routine-desc is-clamped-2'}>{quest.description || quest.objective}</span>
      </button>
      {percent !== null && <Bar percent={percent} />}
      <p className="quest-reward">{RoutinesTexts.rewardPoints(quest.reward_exp ?? 0)}</p>
      {expanded && (
        <dl className="routine-facts">
          {quest.objective && quest.objective !== quest.description && (
            <>
              <dt>{RoutinesTexts.objective}</dt>
              <dd>{quest.objective}</dd>
            </>
          )}
          {extras !== '' && (
            <>
              <dt>{RoutinesTexts.extras}</dt>
              <dd>{extras}</dd>
            </>
          )}
          {penalty !== '' && (
            <>
              <dt>{RoutinesTexts.penalty}</dt>
              <dd className="is-bad">{penalty}</dd>
            </>
          )}
          {quest.completed_at && <dd>{RoutinesTexts.completedAt(dateTime(quest.completed_at))}</dd>}
          <dd>{RoutinesTexts.idLine(quest.id)}</dd>
        </dl>
      )}
    </article>
  );
}
