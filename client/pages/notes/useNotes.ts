import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { Note, NoteBody, NoteTag } from '../../core/api/areas/notes';
import { cachedRead } from '../../core/api/cachedRead';
import { LatestOnly } from './latestOnly';
import { listCacheName, listParams } from './noteRules';
import type { NoteFilter } from './noteRules';
import { NotesTexts } from './notesTexts';

export interface NotesState {
  notes: Note[];
  tags: NoteTag[];
  firstLoad: boolean;
  error: string;
  /** When the shown list came from the stored copy: the time it was read from the server. */
  staleSince: number | null;
}

/** The notes of the current search, the tag summary, and the writes that reload them. */
export function useNotes() {
  const [state, setState] = useState<NotesState>({ notes: [], tags: [], firstLoad: true, error: '', staleSince: null });
  const reads = useRef(new LatestOnly());
  const current = useRef<{ search: string; filter: NoteFilter }>({ search: '', filter: { kind: 'none' } });

  const loadList = useCallback(async (search: string, filter: NoteFilter) => {
    current.current = { search, filter };
    const stillNewest = reads.current.begin();
    const params = listParams(search, filter);
    try {
      const answer = await cachedRead(listCacheName(params), () => api.listNotes(params));
      if (!stillNewest()) return;
      const notes = Array.isArray(answer.data) ? answer.data : [];
      setState((old) => ({ ...old, notes, staleSince: answer.stale ? answer.at : null, error: '', firstLoad: false }));
    } catch (error) {
      console.error('notes: list failed', error);
      if (!stillNewest()) return;
      setState((old) => ({ ...old, error: errorText(error) || NotesTexts.loadFailed, firstLoad: false }));
    }
  }, []);

  const loadTags = useCallback(async () => {
    try {
      const answer = await api.listNoteTags();
      setState((old) => ({ ...old, tags: answer?.tags ?? [] }));
    } catch (error) {
      console.error('notes: tags failed', error);
    }
  }, []);

  const reload = useCallback(() => loadList(current.current.search, current.current.filter), [loadList]);

  const refreshAll = useCallback(() => Promise.all([reload(), loadTags()]), [reload, loadTags]);

  /** Runs a write; on success clears the error and reloads the list, then the tags. */
  const write = useCallback(
    async (send: () => Promise<unknown>, failure: (message: string) => string): Promise<boolean> => {
      try {
        await send();
      } catch (error) {
        setState((old) => ({ ...old, error: failure(errorText(error)) }));
        return false;
      }
      setState((old) => ({ ...old, error: '' }));
      await reload();
      await loadTags();
      return true;
    },
    [reload, loadTags],
  );

  const createNote = useCallback((body: NoteBody) => write(() => api.createNote(body), NotesTexts.createFailed), [write]);
  const updateNote = useCallback(
    (id: string, body: NoteBody | { pinned: boolean }) => write(() => api.updateNote(id, body), NotesTexts.updateFailed),
    [write],
  );
  const deleteNote = useCallback((id: string) => write(() => api.deleteNote(id), NotesTexts.deleteFailed), [write]);

  return { ...state, loadList, loadTags, reload, refreshAll, createNote, updateNote, deleteNote };
}
