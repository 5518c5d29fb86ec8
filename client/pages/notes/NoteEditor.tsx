import { useState } from 'react';
import type { Note, NoteBody } from '../../core/api/areas/notes';
import { DictationField } from '../../core/voice/DictationField';
import { CategoryChoice, PinToggle } from './CategoryChoice';
import { draftOf, noteBody } from './noteRules';
import type { NoteDraft } from './noteRules';
import { NotesTexts } from './notesTexts';

const longDate = (iso: string) => {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : date.toLocaleDateString('pt-BR');
};

interface NoteEditorProps {
  note: Note;
  onSave(body: NoteBody): void;
  onDelete(): void;
}

/** The note in a modal. Every way out saves the whole note, changed or not; nothing closes without saving. */
export function NoteEditor({ note, onSave, onDelete }: NoteEditorProps) {
  const [draft, setDraft] = useState<NoteDraft>(() => draftOf(note));
  const change = (fields: Partial<NoteDraft>) => setDraft((old) => ({ ...old, ...fields }));
  const save = () => onSave(noteBody(draft));
  return (
    <div className="note-editor-backdrop" onMouseDown={(event) => event.target === event.currentTarget && save()}>
      <form
        className="note-editor"
        role="dialog"
        aria-modal="true"
        aria-label={NotesTexts.editorLabel}
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
        onKeyDown={(event) => {
          if (event.key === 'Escape') {
            event.preventDefault();
            save();
          }
        }}
      >
        <div className="note-composer-row">
          <DictationField
            kind="input"
            className="note-title-field"
            placeholder={NotesTexts.titlePlaceholder}
            autoFocus
            value={draft.title}
            onChange={(event) => change({ title: event.target.value })}
          />
          <PinToggle pinned={draft.pinned} onToggle={() => change({ pinned: !draft.pinned })} />
          <button type="button" className="note-editor-close" title={NotesTexts.saveAndClose} aria-label={NotesTexts.saveAndClose} onClick={save}>
            ✕
          </button>
        </div>
        <DictationField rows={8} value={draft.content} onChange={(event) => change({ content: event.target.value })} />
        <div className="note-composer-row">
          <input className="note-tags-field" placeholder={NotesTexts.tagsPlaceholder} value={draft.tags} onChange={(event) => change({ tags: event.target.value })} />
          <CategoryChoice value={draft.category} onChange={(category) => change({ category })} />
        </div>
        <div className="note-editor-foot">
          <span className="note-editor-dates">
            {NotesTexts.created(longDate(note.created_at))} · {NotesTexts.edited(longDate(note.updated_at))}
          </span>
          <button type="button" className="n-btn n-btn-danger" onClick={onDelete}>
            {NotesTexts.remove}
          </button>
          <button type="submit" className="n-btn">
            {NotesTexts.save}
          </button>
        </div>
      </form>
    </div>
  );
}
