import type { ReactNode } from 'react';
import type { BoardCard } from '../../core/api/areas/board';
import { pointsOf } from './boardFilter';
import { BoardTexts, columnRegionLabel } from './boardTexts';
import { DOING_COLUMN, DONE_COLUMN, TODO_COLUMN } from './cardFacts';
import { COLUMN_ATTRIBUTE } from './dragOptions';

const WIP_LIMIT = 3;

const DOT_TONES: Readonly<Record<string, string>> = {
  [TODO_COLUMN]: 'neutral',
  [DOING_COLUMN]: 'accent',
  [DONE_COLUMN]: 'ok',
};

export interface BoardColumnViewProps {
  name: string;
  /** The cards shown, already filtered and sorted. */
  cards: readonly BoardCard[];
  bulk: boolean;
  /** The drag's target ring. */
  dropTarget: boolean;
  allSelected: boolean;
  onSelectAll(): void;
  onArchiveAll(): void;
  createForm: ReactNode;
  renderCard(card: BoardCard): ReactNode;
}

export function BoardColumnView(props: BoardColumnViewProps) {
  const { name, cards, bulk } = props;
  const wip = name === DOING_COLUMN && cards.length > WIP_LIMIT;
  const tone = (Object.hasOwn(DOT_TONES, name) ? DOT_TONES[name] : undefined) ?? 'neutral';
  return (
    <section
      className={props.dropTarget ? 'board-column is-drop-target' : 'board-column'}
      aria-label={columnRegionLabel(name)}
      {...{ [COLUMN_ATTRIBUTE]: name }}
    >
      <header className="board-column-head">
        <span className={`board-dot dot-${tone}`} aria-hidden="true" />
        <h2 className="board-column-name">{name.toUpperCase()}</h2>
        <span
          className={wip ? 'board-column-count is-wip' : 'board-column-count'}
          title={wip ? BoardTexts.wipTitle : BoardTexts.columnCountTitle}
        >
          {cards.length} · {pointsOf(cards)}pts
        </span>
        {bulk && cards.length > 0 && (
          <button type="button" className="link-btn board-head-action" aria-pressed={props.allSelected} onClick={props.onSelectAll}>
            {BoardTexts.selectAll}
          </button>
        )}
        {!bulk && name === DONE_COLUMN && cards.length > 0 && (
          <button type="button" className="link-btn board-head-action" title={BoardTexts.archiveAllTitle} onClick={props.onArchiveAll}>
            {BoardTexts.archiveAll}
          </button>
        )}
      </header>
      {props.createForm}
      <div className="board-cards">
        {cards.length === 0 ? <p className="board-empty">{BoardTexts.emptyColumn}</p> : cards.map(props.renderCard)}
      </div>
    </section>
  );
}
