import type { BoardCard, BoardColumn } from '../../core/api/areas/board';
import { DONE_COLUMN } from './cardFacts';
import { cardsOf } from './boardFilter';

/** Where a card stands: its column's name and its index there; null when it is on no column. */
export function placeOf(columns: readonly BoardColumn[], cardId: string): { column: string; index: number } | null {
  for (const column of columns) {
    const index = cardsOf(column).findIndex((card) => card.id === cardId);
    if (index >= 0) return { column: column.name, index };
  }
  return null;
}

export function withoutCard(columns: readonly BoardColumn[], cardId: string): BoardColumn[] {
  return columns.map((column) => ({ ...column, cards: cardsOf(column).filter((card) => card.id !== cardId) }));
}

/** Puts `card` into the named column at `index` (clamped), after taking it out of every column. */
export function insertCard(columns: readonly BoardColumn[], card: BoardCard, columnName: string, index = 0): BoardColumn[] {
  return withoutCard(columns, card.id).map((column) => {
    if (column.name !== columnName) return column;
    const cards = [...cardsOf(column)];
    cards.splice(Math.max(0, Math.min(index, cards.length)), 0, card);
    return { ...column, cards };
  });
}

/** The board as it should look right after asking for a move: the card on top of its new column. */
export function placeMoved(columns: readonly BoardColumn[], card: BoardCard, target: string): BoardColumn[] {
  return insertCard(columns, { ...card, list: target, due_complete: target === DONE_COLUMN }, target);
}

/** Every copy of the card replaced by the server's version. */
export function replaceCard(columns: readonly BoardColumn[], card: BoardCard): BoardColumn[] {
  return columns.map((column) => ({
    ...column,
    cards: cardsOf(column).map((shown) => (shown.id === card.id ? card : shown)),
  }));
}

/** The column to the left (-1) or right (+1) of the card's, in server order; null at either end. */
export function neighbourColumn(columns: readonly BoardColumn[], card: BoardCard, step: -1 | 1): string | null {
  const index = columns.findIndex((column) => column.name === card.list);
  if (index < 0) return null;
  return columns[index + step]?.name ?? null;
}
