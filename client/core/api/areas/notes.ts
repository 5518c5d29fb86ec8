import { apiRequest, jsonRequest } from '../apiRequest';

export interface Note {
  id: string;
  title: string;
  content: string;
  tags: string[];
  /** One of the seven category keys; anything else is shown as "geral". */
  category: string;
  pinned: boolean;
  /** ISO date-times. */
  created_at: string;
  updated_at: string;
}

/** What create and a full update send. */
export interface NoteBody {
  title: string;
  content: string;
  tags: string[];
  category: string;
  pinned: boolean;
}

export interface NoteTag {
  name: string;
  count: number;
}

/** The list's query parameters; only those set are sent. */
export interface NoteListParams {
  q?: string;
  tag?: string;
  category?: string;
}

function listQuery(params: NoteListParams): string {
  const query = new URLSearchParams();
  for (const name of ['q', 'tag', 'category'] as const) {
    const value = params[name];
    if (value) query.set(name, value);
  }
  const text = query.toString();
  return text === '' ? '' : `?${text}`;
}

const note = (noteId: string) => `/notes/${encodeURIComponent(noteId)}`;

export const notesApi = {
  listNotes: (params: NoteListParams) => apiRequest<Note[]>(`/notes${listQuery(params)}`),
  listNoteTags: () => apiRequest<{ tags?: NoteTag[] }>('/notes/tags'),
  createNote: (body: NoteBody) => apiRequest<unknown>('/notes', jsonRequest('POST', body)),
  /** The whole note, or only `pinned` for the pin toggle. */
  updateNote: (noteId: string, body: NoteBody | { pinned: boolean }) =>
    apiRequest<unknown>(note(noteId), jsonRequest('PUT', body)),
  deleteNote: (noteId: string) => apiRequest<unknown>(note(noteId), jsonRequest('DELETE')),
};
