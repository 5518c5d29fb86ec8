import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { ApiError } from '../../core/api/apiError';
import type { Note } from '../../core/api/areas/notes';
import { NotesPage } from './NotesPage';

vi.mock('../../core/api/api', () => ({
  api: {
    listNotes: vi.fn(),
    listNoteTags: vi.fn(),
    createNote: vi.fn(),
    updateNote: vi.fn(),
    deleteNote: vi.fn(),
  },
}));

const note = (id: string, extra: Partial<Note> = {}): Note => ({
  id,
  title: `Nota ${id}`,
  content: `Texto ${id}`,
  tags: [],
  category: 'geral',
  pinned: false,
  created_at: '2026-03-05T10:00:00Z',
  updated_at: '2026-03-06T10:00:00Z',
  ...extra,
});

function pending<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((ok) => {
    resolve = ok;
  });
  return { promise, resolve };
}

const shownTitles = () => Array.from(document.querySelectorAll('.note-card-title')).map((title) => title.textContent);
const searchField = () => screen.getByRole('searchbox');

async function renderPage(notes: Note[]) {
  vi.mocked(api.listNotes).mockResolvedValue(notes);
  render(<NotesPage />);
  await waitFor(() => expect(document.querySelector('.loading-card')).toBeNull());
}

beforeEach(() => {
  localStorage.clear();
  vi.mocked(api.listNoteTags).mockResolvedValue({ tags: [] });
  vi.mocked(api.createNote).mockResolvedValue(null);
  vi.mocked(api.updateNote).mockResolvedValue(null);
  vi.mocked(api.deleteNote).mockResolvedValue(null);
});

afterEach(cleanup);

// The machine running the suite may be slow; the page's own timing is not under test.
vi.setConfig({ testTimeout: 20_000 });

describe('searching', () => {
  it('keeps the list of the latest search when an earlier answer arrives last', async () => {
    await renderPage([note('inicial')]);
    const slow = pending<Note[]>();
    const fast = pending<Note[]>();
    vi.mocked(api.listNotes).mockImplementation(({ q }) => (q === 'a' ? slow.promise : fast.promise));

    fireEvent.change(searchField(), { target: { value: 'a' } });
    fireEvent.change(searchField(), { target: { value: 'ac' } });
    await act(async () => fast.resolve([note('nova')]));
    await act(async () => slow.resolve([note('velha')]));

    expect(shownTitles()).toEqual(['Nota nova']);
  });

  it('shows the stored copy of that exact search, with the stale banner, when the server is down', async () => {
    await renderPage([note('tudo')]);
    vi.mocked(api.listNotes).mockResolvedValue([note('sao')]);
    fireEvent.change(searchField(), { target: { value: 'sao' } });
    await waitFor(() => expect(shownTitles()).toEqual(['Nota sao']));

    vi.mocked(api.listNotes).mockRejectedValue(new ApiError('Servidor fora do ar', 0));
    fireEvent.change(searchField(), { target: { value: '' } });
    await waitFor(() => expect(shownTitles()).toEqual(['Nota tudo']));
    expect(document.querySelector('.stale-banner')).not.toBeNull();

    // A search with no stored copy fails; the list shown stays, still marked as not current.
    const reads = vi.mocked(api.listNotes).mock.calls.length;
    fireEvent.change(searchField(), { target: { value: 'nunca buscado' } });
    await waitFor(() => expect(vi.mocked(api.listNotes).mock.calls.length).toBe(reads + 1));
    await waitFor(() => expect(shownTitles()).toEqual(['Nota tudo']));
    expect(document.querySelector('.stale-banner')).not.toBeNull();
  });

  it('shows a failed read as a red line under the banner while fresh notes stay shown', async () => {
    await renderPage([note('fresca')]);
    vi.mocked(api.listNotes).mockRejectedValue(new ApiError('Servidor fora do ar', 0));
    fireEvent.change(searchField(), { target: { value: 'x' } });
    expect((await screen.findByText('Servidor fora do ar')).className).toBe('notes-error');
    expect(shownTitles()).toEqual(['Nota fresca']);
    expect(document.querySelector('.stale-banner')).not.toBeNull();
  });

  it('focuses the search on "/" unless the user is typing somewhere', async () => {
    await renderPage([note('1')]);
    fireEvent.keyDown(document.body, { key: '/' });
    expect(document.activeElement).toBe(searchField());

    fireEvent.click(screen.getByRole('button', { name: '+ Nova nota' }));
    const title = screen.getByPlaceholderText('Título');
    title.focus();
    fireEvent.keyDown(title, { key: '/' });
    expect(document.activeElement).toBe(title);
  });
});

describe('filters', () => {
  it('a tag replaces the category filter, and choosing the active tag clears it', async () => {
    vi.mocked(api.listNoteTags).mockResolvedValue({ tags: [{ name: 'prova', count: 3 }] });
    await renderPage([note('1')]);
    const lastParams = () => vi.mocked(api.listNotes).mock.lastCall?.[0];

    fireEvent.click(screen.getByRole('button', { name: /Reuniões/ }));
    await waitFor(() => expect(lastParams()).toEqual({ q: undefined, tag: undefined, category: 'reuniao' }));
    fireEvent.click(await screen.findByRole('button', { name: '#prova 3' }));
    await waitFor(() => expect(lastParams()).toEqual({ q: undefined, tag: 'prova', category: undefined }));
    fireEvent.click(screen.getByRole('button', { name: '#prova 3' }));
    await waitFor(() => expect(lastParams()).toEqual({ q: undefined, tag: undefined, category: undefined }));
  });

  it('shows a note of an unknown category as Geral, pinned notes first', async () => {
    await renderPage([note('a', { category: 'receita' }), note('b', { pinned: true, category: 'ideia' })]);
    expect(shownTitles()).toEqual(['Nota b', 'Nota a']);
    const heads = Array.from(document.querySelectorAll('.note-card-category')).map((head) => head.textContent);
    expect(heads).toEqual(['IDEIAS', 'GERAL']);
  });

  it("isolates a title and shows its direction overrides instead of obeying them", async () => {
    await renderPage([note('a', { title: 'fatura\u202Egpj.exe' })]);
    expect(shownTitles()).toEqual(['fatura\uFFFDgpj.exe']);
    expect(document.querySelector('.note-card-title bdi')).not.toBeNull();
  });
});

describe('writing', () => {
  it('sends nothing for a blank composer and "Sem título" with split tags otherwise', async () => {
    await renderPage([]);
    fireEvent.click(screen.getByRole('button', { name: '+ Nova nota' }));
    fireEvent.keyDown(screen.getByPlaceholderText('Título'), { key: 'Escape' });
    expect(api.createNote).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Criar uma nota…' }));
    fireEvent.change(screen.getByPlaceholderText('Conteúdo da nota…'), { target: { value: '  só texto ' } });
    fireEvent.change(screen.getByPlaceholderText('Tags (separadas por vírgula)'), { target: { value: 'a, ,b, a' } });
    fireEvent.mouseDown(document.body);
    await waitFor(() =>
      expect(api.createNote).toHaveBeenCalledWith({ title: 'Sem título', content: 'só texto', tags: ['a', 'b', 'a'], category: 'geral', pinned: false }),
    );
  });

  it('saves the whole note when the editor is left with Escape, and the card pin sends only pinned', async () => {
    await renderPage([note('1', { tags: ['x', 'y'], category: 'diario' })]);
    fireEvent.click(screen.getByText('Nota 1'));
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' });
    await waitFor(() =>
      expect(api.updateNote).toHaveBeenCalledWith('1', { title: 'Nota 1', content: 'Texto 1', tags: ['x', 'y'], category: 'diario', pinned: false }),
    );
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    fireEvent.click(within(document.querySelector('.note-card-actions') as HTMLElement).getByRole('button', { name: 'Fixar' }));
    await waitFor(() => expect(api.updateNote).toHaveBeenLastCalledWith('1', { pinned: true }));
  });

  it('keeps the editor open and shows the failure when an update is refused', async () => {
    await renderPage([note('1')]);
    vi.mocked(api.updateNote).mockRejectedValue(new ApiError('sem rede', 0));
    fireEvent.click(screen.getByText('Nota 1'));
    fireEvent.click(screen.getByRole('button', { name: 'Salvar' }));
    await waitFor(() => expect(screen.getByText('Falha ao atualizar a nota: sem rede')).toBeTruthy());
    expect(screen.getByRole('dialog')).toBeTruthy();
  });
});
