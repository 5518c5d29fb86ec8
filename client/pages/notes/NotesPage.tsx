import { useEffect, useRef, useState } from 'react';
import type { Note } from '../../core/api/areas/notes';
import { EmptyCard } from '../../core/cards/EmptyCard';
import { ErrorCard } from '../../core/cards/ErrorCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import { StaleBanner } from '../../core/cards/StaleBanner';
import { EventKind } from '../../core/stream/eventKinds';
import { useLiveRefresh } from '../../core/stream/useLiveRefresh';
import { NoteCard } from './NoteCard';
import { NoteComposer } from './NoteComposer';
import { NoteEditor } from './NoteEditor';
import { ALL_CATEGORIES_COLOR, NOTE_CATEGORY_META } from './noteCategories';
import { NO_FILTER, chooseCategory, chooseTag, displayOrder, isTypingTarget } from './noteRules';
import type { NoteFilter } from './noteRules';
import { NotesTexts } from './notesTexts';
import { useNotes } from './useNotes';
import './notes.css';

const NOTE_KINDS = [EventKind.note];

/** The user's notes: search, filters by category and tag, a quick composer, and an editor per note. */
export function NotesPage() {
  const notes = useNotes();
  const { loadList, loadTags, refreshAll, reload, createNote, updateNote, deleteNote } = notes;
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<NoteFilter>(NO_FILTER);
  const [editing, setEditing] = useState<Note | null>(null);
  const [composerShown, setComposerShown] = useState(false);
  const searchField = useRef<HTMLInputElement | null>(null);

  useEffect(() => {
    void loadList(search, filter);
  }, [loadList, search, filter]);

  useEffect(() => {
    void loadTags();
  }, [loadTags]);

  useLiveRefresh(refreshAll, NOTE_KINDS);

  useEffect(() => {
    const slash = (event: KeyboardEvent) => {
      if (event.key !== '/' || event.ctrlKey || event.metaKey || event.altKey || isTypingTarget(event.target)) return;
      event.preventDefault();
      searchField.current?.focus();
    };
    window.addEventListener('keydown', slash);
    return () => window.removeEventListener('keydown', slash);
  }, []);

  const shown = displayOrder(notes.notes);
  const narrowed = search !== '' || filter.kind !== 'none';
  const fromStore = notes.staleSince !== null;

  const body = () => {
    if (notes.firstLoad) return <LoadingCard message={NotesTexts.loading} />;
    if (notes.error !== '' && shown.length === 0) return <ErrorCard detail={notes.error} onRetry={() => void reload()} />;
    if (shown.length === 0) {
      return narrowed ? <EmptyCard title={NotesTexts.noResults} hint={NotesTexts.noResultsHint} /> : <EmptyCard title={NotesTexts.noNotes} hint={NotesTexts.noNotesHint} />;
    }
    return (
      <div className="notes-grid">
        {shown.map((note) => (
          <NoteCard
            key={note.id}
            note={note}
            onOpen={() => setEditing(note)}
            onTogglePin={() => void updateNote(note.id, { pinned: !note.pinned })}
            onDelete={() => void deleteNote(note.id)}
          />
        ))}
      </div>
    );
  };

  return (
    <section className="notes-page">
      <div className="notes-toolbar">
        <div className="notes-search">
          <input
            ref={searchField}
            type="text"
            role="searchbox"
            placeholder={NotesTexts.searchPlaceholder}
            aria-label={NotesTexts.searchPlaceholder}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          {search !== '' && (
            <button type="button" className="link-btn" title={NotesTexts.clearSearch} aria-label={NotesTexts.clearSearch} onClick={() => setSearch('')}>
              ✕
            </button>
          )}
        </div>
        <button type="button" className="n-btn" onClick={() => setComposerShown((shownNow) => !shownNow)}>
          +{NotesTexts.newNote}
        </button>
      </div>

      <div className="notes-chips" role="group">
        <button type="button" className={`note-chip${filter.kind !== 'category' ? ' is-active' : ''}`} onClick={() => setFilter(chooseCategory(null))}>
          <span className="note-dot" style={{ background: ALL_CATEGORIES_COLOR }} aria-hidden="true" />
          {NotesTexts.allCategories}
        </button>
        {Object.entries(NOTE_CATEGORY_META).map(([key, meta]) => (
          <button
            type="button"
            key={key}
            className={`note-chip${filter.kind === 'category' && filter.value === key ? ' is-active' : ''}`}
            onClick={() => setFilter(chooseCategory(key))}
          >
            <span className="note-dot" style={{ background: meta.color }} aria-hidden="true" />
            {meta.label}
          </button>
        ))}
      </div>
      {notes.tags.length > 0 && (
        <div className="notes-chips" role="group">
          {notes.tags.map((tag) => (
            <button
              type="button"
              key={tag.name}
              className={`note-chip${filter.kind === 'tag' && filter.value === tag.name ? ' is-active' : ''}`}
              onClick={() => setFilter((old) => chooseTag(old, tag.name))}
            >
              #{tag.name} <span className="note-chip-count">{tag.count}</span>
            </button>
          ))}
        </div>
      )}

      {composerShown && (
        <NoteComposer
          onCreate={(created) => {
            void createNote(created).then((ok) => ok && setComposerShown(false));
          }}
        />
      )}

      {(fromStore || (notes.error !== '' && shown.length > 0)) && <StaleBanner since={notes.staleSince} onRetry={() => void reload()} />}
      {notes.error !== '' && shown.length > 0 && !fromStore && <p className="notes-error">{notes.error}</p>}

      {body()}

      {editing && (
        <NoteEditor
          key={editing.id}
          note={editing}
          onSave={(saved) => void updateNote(editing.id, saved).then((ok) => ok && setEditing(null))}
          onDelete={() => void deleteNote(editing.id).then((ok) => ok && setEditing(null))}
        />
      )}
    </section>
  );
}
