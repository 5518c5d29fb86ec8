import type { FormEvent, KeyboardEvent, ReactNode } from 'react';
import { DictationField } from '../../core/voice/DictationField';
import { CategoryChoice, PinToggle } from './CategoryChoice';
import type { NoteDraft } from './noteRules';
import { NotesTexts } from './notesTexts';

interface NoteDraftFieldsProps {
  draft: NoteDraft;
  onChange(fields: Partial<NoteDraft>): void;
  contentRows: number;
  /** What closes the title row, after the pin. */
  titleRowEnd?: ReactNode;
  /** What closes the tags row, after the category. */
  tagsRowEnd?: ReactNode;
}

/** A note's fields as the composer and the editor both show them: title and pin, content, tags and category. */
export function NoteDraftFields({ draft, onChange, contentRows, titleRowEnd, tagsRowEnd }: NoteDraftFieldsProps) {
  return (
    <>
      <div className="note-composer-row">
        <DictationField
          kind="input"
          className="note-title-field"
          placeholder={NotesTexts.titlePlaceholder}
          autoFocus
          value={draft.title}
          onChange={(event) => onChange({ title: event.target.value })}
        />
        <PinToggle pinned={draft.pinned} onToggle={() => onChange({ pinned: !draft.pinned })} />
        {titleRowEnd}
      </div>
      <DictationField
        rows={contentRows}
        placeholder={NotesTexts.contentPlaceholder}
        value={draft.content}
        onChange={(event) => onChange({ content: event.target.value })}
      />
      <div className="note-composer-row">
        <input
          className="note-tags-field"
          placeholder={NotesTexts.tagsPlaceholder}
          value={draft.tags}
          onChange={(event) => onChange({ tags: event.target.value })}
        />
        <CategoryChoice value={draft.category} onChange={(category) => onChange({ category })} />
        {tagsRowEnd}
      </div>
    </>
  );
}

/** A note form's ways out: its submit ("Salvar", Enter) and Escape both run `leave`. */
export function noteFormExits(leave: () => void) {
  return {
    onSubmit(event: FormEvent) {
      event.preventDefault();
      leave();
    },
    onKeyDown(event: KeyboardEvent) {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      leave();
    },
  };
}
