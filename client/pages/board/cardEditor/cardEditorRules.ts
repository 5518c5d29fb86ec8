import type { BoardCard, CardChanges } from '../../../core/api/areas/board';
import type { ValidationIssue } from '../../../core/api/validationIssues';
import { DEADLINE_TIME_ZONE, DEFAULT_DIFFICULTY } from '../cardFacts';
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

/** The editor's fields a server message can be shown beside, by the body member it names. */
const FIELD_OF_MEMBER: Readonly<Record<string, keyof CardDraft>> = {
  title: 'title',
  difficulty: 'difficulty',
  desc: 'desc',
  due: 'due',
  clear_due: 'due',
};

export type DraftIssues = Partial<Record<keyof CardDraft, string[]>>;

/**
 * Where each of a refused save's messages goes: beside the field its member names, or, for a
 * member the editor has no field for (or none named), in one list for the whole save.
 */
export function placeIssues(issues: readonly ValidationIssue[]): { byField: DraftIssues; elsewhere: string[] } {
  const byField: DraftIssues = {};
  const elsewhere: string[] = [];
  for (const { field, message } of issues) {
    const draftField = field === null ? undefined : FIELD_OF_MEMBER[field];
    if (draftField) (byField[draftField] ??= []).push(message);
    else elsewhere.push(message);
  }
  return { byField, elsewhere };
}
