import { memo, useState } from 'react';
import type { KeyboardEvent, MouseEvent, PointerEvent } from 'react';
import type { BoardCard, MoveSource } from '../../core/api/areas/board';
import { UserText } from '../../core/text/userText';
import { BoardTexts, moveHandleLabel, moveToLabel, selectLabel } from './boardTexts';
import { DONE_COLUMN, deadlineBadge, isDone, isOverdue, minutesText } from './cardFacts';
import { CARD_ATTRIBUTE, CARD_TITLE_CLASS, INTERACTIVE_SELECTOR } from './dragOptions';

export interface CardFaceProps {
  card: BoardCard;
  now: number;
  columnNames: readonly string[];
  bulk: boolean;
  selected: boolean;
  moving: boolean;
  onPress(card: BoardCard, event: PointerEvent<HTMLElement>, viaHandle: boolean): void;
  onMove(card: BoardCard, column: string, source: MoveSource): void;
  onKeyMove(card: BoardCard, step: -1 | 1): void;
  onClick(card: BoardCard): void;
  onFocusSession(card: BoardCard): void;
  clickSuppressed(): boolean;
}

const PRIMARY_BUTTON = 0;

/** One card; drawn again only when its own inputs change, so that large boards stay quick. */
export const CardFace = memo(function CardFace(props: CardFaceProps) {
  const { card, now, columnNames, bulk, selected, moving } = props;
  const [menuOpen, setMenuOpen] = useState(false);
  const done = isDone(card);
  const overdue = isOverdue(card, now);
  const badge = deadlineBadge(card, now);
  const labels = card.labels ?? [];
  const minutes = card.minutes ?? 0;
  const hasFooter = labels.length > 0 || badge !== null || (done && Boolean(card.due)) || minutes > 0;
  const classes = ['board-card', 'n-card-flat'];
  if (bulk && selected) classes.push('is-selected');
  else if (overdue) classes.push('is-overdue');
  if (moving) classes.push('is-moving');

  const pressCard = (event: PointerEvent<HTMLElement>) => {
    if (bulk || moving || event.button !== PRIMARY_BUTTON || event.pointerType === 'touch') return;
    if ((event.target as Element).closest(INTERACTIVE_SELECTOR)) return;
    props.onPress(card, event, false);
  };
  const pressHandle = (event: PointerEvent<HTMLElement>) => {
    event.stopPropagation();
    if (moving || event.button !== PRIMARY_BUTTON) return;
    props.onPress(card, event, true);
  };
  const clickHandle = (event: MouseEvent) => {
    event.stopPropagation();
    if (!props.clickSuppressed()) setMenuOpen((open) => !open);
  };
  const keyHandle = (event: KeyboardEvent) => {
    if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
    event.preventDefault();
    event.stopPropagation();
    props.onKeyMove(card, event.key === 'ArrowLeft' ? -1 : 1);
  };
  const clickCard = () => {
    if (!props.clickSuppressed()) props.onClick(card);
  };

  return (
    <article className={classes.join(' ')} {...{ [CARD_ATTRIBUTE]: card.id }} onPointerDown={pressCard} onClick={clickCard}>
      <div className="board-card-top">
        {bulk ? (
          <button
            type="button"
            className={selected ? 'board-check is-on' : 'board-check'}
            aria-label={selectLabel(card.title)}
            aria-pressed={selected}
            onClick={(event) => {
              event.stopPropagation();
              props.onClick(card);
            }}
          >
            {selected ? '✓' : ''}
          </button>
        ) : (
          <button
            type="button"
            className="board-handle"
            aria-label={moveHandleLabel(card.title)}
            title={BoardTexts.moveHandleTitle}
            aria-expanded={menuOpen}
            onPointerDown={pressHandle}
            onClick={clickHandle}
            onKeyDown={keyHandle}
          >
            ⠿
          </button>
        )}
        {card.difficulty != null && <span className="n-chip board-difficulty">{card.difficulty}</span>}
        {/* A button so the keyboard can open the card too; its click reaches the card's own handler. */}
        <button type="button" className={done ? `${CARD_TITLE_CLASS} is-done` : CARD_TITLE_CLASS}>
          <UserText text={card.title} />
        </button>
        {!bulk && card.list !== DONE_COLUMN && (
          <button
            type="button"
            className="board-focus"
            title={BoardTexts.focusTitle}
            aria-label={BoardTexts.focusTitle}
            onClick={(event) => {
              event.stopPropagation();
              props.onFocusSession(card);
            }}
          >
            ▶
          </button>
        )}
      </div>
      {menuOpen && !bulk && (
        <div className="board-move-menu" role="group" aria-label={BoardTexts.moveMenu} onClick={(e) => e.stopPropagation()}>
          {columnNames
            .filter((name) => name !== card.list)
            .map((name) => (
              <button
                key={name}
                type="button"
                className="n-btn"
                disabled={moving}
                onClick={() => {
                  setMenuOpen(false);
                  props.onMove(card, name, 'manual');
                }}
              >
                {moveToLabel(name)}
              </button>
            ))}
        </div>
      )}
      {hasFooter && (
        <div className="board-card-foot">
          {labels.map((label) => (
            <span key={label.id || label.name} className="n-chip board-label">
              {label.name}
            </span>
          ))}
          {badge && <span className={`board-due due-${badge.urgency}`}>{badge.text}</span>}
          {done && card.due && (
            <span className="board-due due-done">
              <span aria-hidden="true">✓</span>
              {BoardTexts.doneBadge}
            </span>
          )}
          {minutes > 0 && (
            <span className="board-minutes">
              <span aria-hidden="true">◷</span> {minutesText(minutes)}
            </span>
          )}
        </div>
      )}
    </article>
  );
});
