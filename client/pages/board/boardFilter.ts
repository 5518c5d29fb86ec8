import type { BoardCard, BoardColumn } from '../../core/api/areas/board';
import { difficultyOf, dueTime, isOverdue } from './cardFacts';

export type SortKey = 'padrao' | 'prazo' | 'dificuldade';
export const SORT_KEYS: readonly SortKey[] = ['padrao', 'prazo', 'dificuldade'];
export const DEFAULT_SORT: SortKey = 'padrao';

export interface BoardFilter {
  /** A label name, or null for every card. */
  label: string | null;
  search: string;
  overdueOnly: boolean;
  sort: SortKey;
}

export const cardsOf = (column: BoardColumn): BoardCard[] => column.cards ?? [];

export function allCards(columns: readonly BoardColumn[]): BoardCard[] {
  return columns.flatMap(cardsOf);
}

function byDue(a: BoardCard, b: BoardCard): number {
  const first = dueTime(a);
  const second = dueTime(b);
  if (first === null || second === null) return (first === null ? 1 : 0) - (second === null ? 1 : 0);
  return first - second;
}

const byDifficulty = (a: BoardCard, b: BoardCard) => difficultyOf(b) - difficultyOf(a);

/** One column's cards as shown: label, then search, then overdue, then the chosen order (stable). */
export function visibleCards(cards: readonly BoardCard[], filter: BoardFilter, now: number): BoardCard[] {
  const search = filter.search.trim().toLowerCase();
  const kept = cards.filter(
    (card) =>
      (filter.label === null || (card.labels ?? []).some((label) => label.name === filter.label)) &&
      (search === '' || card.title.toLowerCase().includes(search)) &&
      (!filter.overdueOnly || isOverdue(card, now)),
  );
  if (filter.sort === 'prazo') return kept.sort(byDue);
  if (filter.sort === 'dificuldade') return kept.sort(byDifficulty);
  return kept;
}

export interface LabelChip {
  name: string;
  count: number;
}

/** One chip per label name on any card, the most used first; ties keep the order first met. */
export function labelChips(columns: readonly BoardColumn[]): LabelChip[] {
  const counts = new Map<string, number>();
  for (const card of allCards(columns)) {
    for (const name of new Set((card.labels ?? []).map((label) => label.name))) {
      counts.set(name, (counts.get(name) ?? 0) + 1);
    }
  }
  return [...counts].map(([name, count]) => ({ name, count })).sort((a, b) => b.count - a.count);
}

/** The sum of difficulties shown in a column head. */
export function pointsOf(cards: readonly BoardCard[]): number {
  return cards.reduce((sum, card) => sum + difficultyOf(card), 0);
}

export function overdueCount(columns: readonly BoardColumn[], now: number): number {
  return allCards(columns).filter((card) => isOverdue(card, now)).length;
}

export function readSortKey(stored: string | null): SortKey {
  return SORT_KEYS.find((key) => key === stored) ?? DEFAULT_SORT;
}
