import { useState } from 'react';
import type { Note, NoteBody } from '../../core/api/areas/notes';
import { NoteDraftFields, noteFormExits } from './NoteDraftFields';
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
    <div className="qv-overlay-layer note-editor-layer">
      <div className="qv-overlay-backdrop" data-testid="note-editor-backdrop" onMouseDown={save} />
      <form
        className="note-editor"
        role="dialog"
        aria-modal="true"
        aria-label={NotesTexts.editorLabel}
        {...noteFormExits(save)}
      >
        <NoteDraftFields
          draft={draft}
          onChange={change}
          contentRows={8}
          titleRowEnd={
            <button type="button" className="note-editor-close" title={NotesTexts.saveAndClose} aria-label={NotesTexts.saveAndClose} onClick={save}>
              ✕
            </button>
          }
        />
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
