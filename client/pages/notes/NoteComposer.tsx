import { useEffect, useRef, useState } from 'react';
import type { NoteBody } from '../../core/api/areas/notes';
import { DEFAULT_NOTE_CATEGORY } from './noteCategories';
import { NoteDraftFields, noteFormExits } from './NoteDraftFields';
import { isBlankDraft, noteBody } from './noteRules';
import type { NoteDraft } from './noteRules';
import { NotesTexts } from './notesTexts';

const EMPTY_DRAFT: NoteDraft = { title: '', content: '', tags: '', category: DEFAULT_NOTE_CATEGORY, pinned: false };

/**
 * The quick composer: collapsed, a box that expands on a click; expanded, the note's fields. "Salvar",
 * Escape and a press outside all submit; a blank note just collapses.
 */
export function NoteComposer({ onCreate }: { onCreate(body: NoteBody): void }) {
  const [expanded, setExpanded] = useState(true);
  const [draft, setDraft] = useState<NoteDraft>(EMPTY_DRAFT);
  const box = useRef<HTMLFormElement | null>(null);
  const latest = useRef({ draft, onCreate });
  latest.current = { draft, onCreate };

  const submit = () => {
    const { draft: typed, onCreate: create } = latest.current;
    if (!isBlankDraft(typed)) {
      create(noteBody(typed));
      setDraft(EMPTY_DRAFT);
    }
    setExpanded(false);
  };
  const submitRef = useRef(submit);
  submitRef.current = submit;

  useEffect(() => {
    if (!expanded) return undefined;
    const pressOutside = (event: MouseEvent) => {
      if (box.current && event.target instanceof Node && !box.current.contains(event.target)) submitRef.current();
    };
    document.addEventListener('mousedown', pressOutside);
    return () => document.removeEventListener('mousedown', pressOutside);
  }, [expanded]);

  if (!expanded) {
    return (
      <button type="button" className="note-composer-collapsed" onClick={() => setExpanded(true)}>
        {NotesTexts.composerCollapsed}
      </button>
    );
  }
  const change = (fields: Partial<NoteDraft>) => setDraft((old) => ({ ...old, ...fields }));
  return (
    <form
      ref={box}
      className="note-composer"
      {...noteFormExits(submit)}
    >
      <NoteDraftFields
        draft={draft}
        onChange={change}
        contentRows={3}
        tagsRowEnd={
          <button type="submit" className="n-btn">
            {NotesTexts.save}
          </button>
        }
      />
    </form>
  );
}
