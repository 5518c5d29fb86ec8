import type { Note } from '../../core/api/areas/notes';
import { categoryMetaOf } from './noteCategories';
import { excerpt } from './noteRules';
import { NotesTexts } from './notesTexts';
import { UserText } from '../../core/text/userText';

export function shortDate(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : date.toLocaleDateString('pt-BR', { day: '2-digit', month: 'short' });
}

interface NoteCardProps {
  note: Note;
  onOpen(): void;
  onTogglePin(): void;
  onDelete(): void;
}

export function NoteCard({ note, onOpen, onTogglePin, onDelete }: NoteCardProps) {
  const meta = categoryMetaOf(note.category);
  const pinLabel = note.pinned ? NotesTexts.unpin : NotesTexts.pin;
  return (
    <article className="note-card" data-testid="note-card">
      <button type="button" className="note-card-open" onClick={onOpen}>
        <span className="note-card-head">
          <span className="note-dot" style={{ background: meta.color }} aria-hidden="true" />
          <span className="note-card-category">{meta.label.toUpperCase()}</span>
          {note.pinned && (
            <span className="note-card-pinned" aria-label={NotesTexts.pin}>
              ★
            </span>
          )}
        </span>
        {note.title !== '' && <span className="note-card-title"><UserText text={note.title} /></span>}
        <span className="note-card-text">{excerpt(note.content)}</span>
        <span className="note-card-foot">
          <span className="note-card-tags">
            {note.tags.map((tag, index) => (
              <span key={`${tag}-${index}`}>#{tag}</span>
            ))}
          </span>
          <span className="note-card-date">{shortDate(note.updated_at)}</span>
        </span>
      </button>
      <span className="note-card-actions">
        <button type="button" title={pinLabel} aria-label={pinLabel} onClick={onTogglePin}>
          {note.pinned ? '★' : '☆'}
        </button>
        <button type="button" title={NotesTexts.remove} aria-label={NotesTexts.remove} onClick={onDelete}>
          ✕
        </button>
      </span>
    </article>
  );
}
