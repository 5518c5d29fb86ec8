import type { Note, NoteBody, NoteListParams } from '../../core/api/areas/notes';
import { NotesTexts } from './notesTexts';

export type NoteFilter = { kind: 'none' } | { kind: 'tag'; value: string } | { kind: 'category'; value: string };

export const NO_FILTER: NoteFilter = { kind: 'none' };

/** What the editors hold while the user types. */
export interface NoteDraft {
  title: string;
  content: string;
  /** The tag field as typed: comma-separated. */
  tags: string;
  category: string;
  pinned: boolean;
}

export const EXCERPT_LENGTH = 240;

/** Each comma-separated part, trimmed, empty parts dropped, in typed order; duplicates stay. */
export function splitTags(field: string): string[] {
  return field
    .split(',')
    .map((part) => part.trim())
    .filter((part) => part !== '');
}

export function isBlankDraft(draft: NoteDraft): boolean {
  return draft.title.trim() === '' && draft.content.trim() === '';
}

export function noteBody(draft: NoteDraft): NoteBody {
  const title = draft.title.trim();
  return {
    title: title === '' ? NotesTexts.untitled : title,
    content: draft.content.trim(),
    tags: splitTags(draft.tags),
    category: draft.category,
    pinned: draft.pinned,
  };
}

export function draftOf(note: Note): NoteDraft {
  return { title: note.title, content: note.content, tags: note.tags.join(', '), category: note.category, pinned: note.pinned };
}

/** Pinned notes first, then the others, each group in the server's order. */
export function displayOrder(notes: readonly Note[]): Note[] {
  return [...notes.filter((note) => note.pinned), ...notes.filter((note) => !note.pinned)];
}

export function excerpt(content: string): string {
  const characters = Array.from(content);
  return characters.length > EXCERPT_LENGTH ? `${characters.slice(0, EXCERPT_LENGTH).join('')}…` : content;
}

export function listParams(search: string, filter: NoteFilter): NoteListParams {
  return {
    q: search === '' ? undefined : search,
    tag: filter.kind === 'tag' ? filter.value : undefined,
    category: filter.kind === 'category' ? filter.value : undefined,
  };
}

/** The stored copy's name: one per search and filter combination. */
export function listCacheName(params: NoteListParams): string {
  return `notes:${params.q ?? ''}|${params.tag ?? ''}|${params.category ?? ''}`;
}

/** Choosing the active tag clears the filter; any other tag replaces whatever filter was set. */
export function chooseTag(filter: NoteFilter, tag: string): NoteFilter {
  return filter.kind === 'tag' && filter.value === tag ? NO_FILTER : { kind: 'tag', value: tag };
}

/** "Todas" (null) clears the filter; a category replaces a tag filter. */
export function chooseCategory(category: string | null): NoteFilter {
  return category === null ? NO_FILTER : { kind: 'category', value: category };
}

/** Whether a key press belongs to something the user is typing into. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || target.isContentEditable;
}
