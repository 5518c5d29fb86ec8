import { A2UI_TEXTS } from './a2uiTexts';
import type { CardItem } from './blocks';
import { OpenBoardButton } from './OpenBoardButton';

/** Difficulties with a colour of their own; any other is drawn neutral. */
const DIFFICULTY_TONES: Record<number, string> = {
  1: 'ok',
  2: 'info',
  3: 'accent',
  5: 'warn',
  8: 'warn',
  13: 'bad',
  21: 'mp',
};
/** From this difficulty on the chip's wash is stronger. */
const STRONG_DIFFICULTY = 8;

function deadlineText(item: CardItem): string {
  const word = item.overdue ? A2UI_TEXTS.overdue : A2UI_TEXTS.due;
  const due = item.due === null ? '' : ` ${item.due}`;
  const ago = item.ago === null ? '' : ` · ${item.ago}`;
  return word + due + ago;
}

function CardItemRow({ item }: { item: CardItem }) {
  const tone = DIFFICULTY_TONES[item.difficulty] ?? 'neutral';
  const strength = item.difficulty >= STRONG_DIFFICULTY ? ' is-strong' : '';
  return (
    <li className="a2ui-card-item">
      <span className={`a2ui-difficulty tone-${tone}${strength}`}>{item.difficulty}</span>
      <span className="a2ui-card-title" title={item.title}>
        {item.title}
      </span>
      <span className="a2ui-pill tone-neutral">{item.list}</span>
      {item.overdue !== null && (
        <span className={`a2ui-pill ${item.overdue ? 'tone-bad' : 'tone-warn'}`}>{deadlineText(item)}</span>
      )}
    </li>
  );
}

/** Tasks the agent listed, with a way to the board where they live. */
export function CardListView({ title, items }: { title: string | null; items: CardItem[] }) {
  const overdue = items.filter((item) => item.overdue === true).length;
  return (
    <div role="group" className="n-card a2ui-cards" aria-label={title ?? A2UI_TEXTS.cardListTitle}>
      <header className="a2ui-cards-head">
        <span className="a2ui-cards-title">{title ?? A2UI_TEXTS.cardListTitle}</span>
        {overdue > 0 && <span className="n-chip n-chip-bad">{A2UI_TEXTS.overdueBadge(overdue)}</span>}
        <span className="n-chip">{A2UI_TEXTS.taskCount(items.length)}</span>
      </header>
      <ul className="a2ui-card-list">
        {items.map((item, index) => (
          <CardItemRow key={index} item={item} />
        ))}
      </ul>
      <OpenBoardButton />
    </div>
  );
}
