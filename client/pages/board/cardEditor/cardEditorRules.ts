import type { BoardCard, CardChanges } from '../../../core/api/areas/board';
import { DEFAULT_DIFFICULTY } from '../cardFacts';

/** Deadlines are calendar days in the time zone the server reads a bare day in. */
const DEADLINE_TIME_ZONE = 'America/Sao_Paulo';
const TITLE_CHARS_PER_ROW = 60;
const TITLE_MAX_ROWS = 3;

/** What the editor holds for the fields it sends. */
export interface CardDraft {
  title: string;
  difficulty: number;
  desc: string;
  /** "YYYY-MM-DD", or empty for no deadline. */
  due: string;
}

/** The calendar day of a due moment in Brasília, as a date field holds it; empty when there is none. */
export function dueDateText(due: string | null | undefined): string {
  if (!due) return '';
  const moment = new Date(due);
  if (Number.isNaN(moment.getTime())) return '';
  const parts = new Intl.DateTimeFormat('en-CA', {
    timeZone: DEADLINE_TIME_ZONE,
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
  }).formatToParts(moment);
  const part = (type: Intl.DateTimeFormatPartTypes) => parts.find((piece) => piece.type === type)?.value ?? '';
  return `${part('year')}-${part('month')}-${part('day')}`;
}

export function initialDraft(card: BoardCard): CardDraft {
  return {
    title: card.title,
    difficulty: card.difficulty ?? DEFAULT_DIFFICULTY,
    desc: card.desc ?? '',
    due: dueDateText(card.due),
  };
}

/** A title stays on one line: typed or pasted line breaks become spaces. */
export function singleLineTitle(text: string): string {
  return text.replace(/\r\n|[\r\n]/g, ' ');
}

/** One row of title per 60 characters, from 1 to 3. */
export function titleRows(title: string): number {
  return Math.min(TITLE_MAX_ROWS, Math.max(1, Math.ceil(title.length / TITLE_CHARS_PER_ROW)));
}

/**
 * The fields of the draft that differ from the card. A card without a difficulty shows 2, so its
 * first save gives it one; the deadline is compared with the day the editor opened on.
 */
export function changeSet(card: BoardCard, draft: CardDraft): CardChanges {
  const changes: CardChanges = {};
  const title = draft.title.trim();
  if (title !== card.title) changes.title = title;
  if (draft.difficulty !== card.difficulty) changes.difficulty = draft.difficulty;
  if (draft.desc !== (card.desc ?? '')) changes.desc = draft.desc;
  if (draft.due !== dueDateText(card.due)) {
    if (draft.due === '') changes.clear_due = true;
    else changes.due = draft.due;
  }
  return changes;
}
