import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { ApiError } from '../../core/api/apiError';
import type { Board, BoardCard } from '../../core/api/areas/board';
import { BoardPage } from './BoardPage';

vi.mock('../../core/api/api', () => ({
  api: {
    getBoard: vi.fn(),
    listBoardLabels: vi.fn(),
    getBoardStats: vi.fn(),
    getGameProfile: vi.fn(),
    createCard: vi.fn(),
    moveCard: vi.fn(),
    archiveCard: vi.fn(),
    bulkUpdateCards: vi.fn(),
  },
}));

const card = (id: string, list: string, extra: Partial<BoardCard> = {}): BoardCard => ({
  id,
  title: `Tarefa ${id}`,
  list,
  ...extra,
});

function boardOf(todo: BoardCard[], doing: BoardCard[] = [], done: BoardCard[] = []): Board {
  return {
    columns: [
      { id: 't', name: 'To Do', cards: todo },
      { id: 'g', name: 'Doing', cards: doing },
      { id: 'd', name: 'Done', cards: done },
    ],
    can_finalize_sprint: true,
  };
}

const column = (name: string) => screen.getByRole('region', { name: `Coluna ${name}` });
const titlesIn = (name: string) =>
  Array.from(column(name).querySelectorAll('.board-card-title')).map((title) => title.textContent);

function pending<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

async function renderBoard(board: Board, props: Partial<Parameters<typeof BoardPage>[0]> = {}) {
  vi.mocked(api.getBoard).mockResolvedValue(board);
  const view = render(<BoardPage openPicker={vi.fn()} {...props} />);
  await screen.findByRole('region', { name: 'Coluna To Do' });
  return view;
}

beforeEach(() => {
  localStorage.clear();
  vi.mocked(api.listBoardLabels).mockResolvedValue([]);
  vi.mocked(api.getBoardStats).mockResolvedValue({ cards_completed_week: 2 });
  vi.mocked(api.getGameProfile).mockResolvedValue({ stamina_current: 10, stamina_max: 100 });
});

afterEach(() => {
  cleanup();
  vi.resetAllMocks();
});

describe('moving a card by keyboard', () => {
  it('sends it to the next column as a keyboard move and keeps the focus on its handle', async () => {
    await renderBoard(boardOf([card('a', 'To Do'), card('b', 'To Do')]));
    const confirmed = card('a', 'Doing', { title: 'Tarefa a (servidor)' });
    vi.mocked(api.moveCard).mockResolvedValue(confirmed);
    vi.mocked(api.getBoard).mockResolvedValue(boardOf([card('b', 'To Do')], [confirmed]));
    fireEvent.keyDown(screen.getByRole('button', { name: 'Mover Tarefa a' }), { key: 'ArrowRight' });

    expect(api.moveCard).toHaveBeenCalledWith('a', { list: 'Doing', source: 'keyboard', pos: 'top' });
    expect(titlesIn('Doing')).toEqual(['Tarefa a']);
    await screen.findByText('“Tarefa a” movida para Doing.');
    await waitFor(() => expect(titlesIn('Doing')).toEqual(['Tarefa a (servidor)']));
    expect(document.activeElement?.getAttribute('aria-label')).toBe('Mover Tarefa a (servidor)');
  });

  it('does nothing past the first column', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]));
    fireEvent.keyDown(screen.getByRole('button', { name: 'Mover Tarefa a' }), { key: 'ArrowLeft' });
    expect(api.moveCard).not.toHaveBeenCalled();
  });

  it('puts a card whose move failed back at its old place and says why', async () => {
    await renderBoard(boardOf([card('a', 'To Do'), card('b', 'To Do'), card('c', 'To Do')]));
    vi.mocked(api.moveCard).mockRejectedValue(new ApiError('quadro ocupado', 500));
    fireEvent.keyDown(screen.getByRole('button', { name: 'Mover Tarefa b' }), { key: 'ArrowRight' });

    expect(await screen.findByText('Falha ao mover tarefa: quadro ocupado')).toBeTruthy();
    expect(titlesIn('To Do')).toEqual(['Tarefa a', 'Tarefa b', 'Tarefa c']);
    expect(titlesIn('Doing')).toEqual([]);
  });

  it('keeps the new place when a reload answers while the move is on its way', async () => {
    const before = boardOf([card('a', 'To Do')]);
    await renderBoard(before);
    const move = pending<Partial<BoardCard>>();
    vi.mocked(api.moveCard).mockReturnValue(move.promise);
    fireEvent.keyDown(screen.getByRole('button', { name: 'Mover Tarefa a' }), { key: 'ArrowRight' });
    fireEvent.click(screen.getByRole('button', { name: /Sincronizar/ }));
    await waitFor(() => expect(api.getBoard).toHaveBeenCalledTimes(2));
    await act(async () => {});
    expect(titlesIn('Doing')).toEqual(['Tarefa a']);

    vi.mocked(api.getBoard).mockResolvedValue(boardOf([], [card('a', 'Doing')]));
    await act(async () => move.resolve({}));
    await waitFor(() => expect(api.getBoard).toHaveBeenCalledTimes(3));
    expect(titlesIn('Doing')).toEqual(['Tarefa a']);
  });
});

describe('moving a card by pointer', () => {
  /** The named column covers the screen; the others have no size. */
  function stubColumnUnderPointer(name: string | null) {
    for (const section of document.querySelectorAll<HTMLElement>('[data-board-column]')) {
      const size = section.getAttribute('data-board-column') === name ? 10_000 : 0;
      section.getBoundingClientRect = () => new DOMRect(0, 0, size, size);
    }
  }

  it('moves only after 6 px, drops on the column under the pointer, and swallows the click after', async () => {
    const editor = vi.fn(() => null);
    await renderBoard(boardOf([card('a', 'To Do')]), { renderCardEditor: editor });
    vi.mocked(api.moveCard).mockResolvedValue({});
    stubColumnUnderPointer('Done');
    const face = column('To Do').querySelector('[data-board-card="a"]')!;

    fireEvent.pointerDown(face, { button: 0, pointerId: 1, pointerType: 'mouse', clientX: 10, clientY: 10 });
    fireEvent.pointerMove(window, { pointerId: 1, clientX: 14, clientY: 13 });
    expect(document.querySelector('.board-ghost')).toBeNull();
    fireEvent.pointerMove(window, { pointerId: 1, clientX: 40, clientY: 40 });
    expect(document.querySelector('.board-ghost')?.textContent).toBe('Tarefa a');
    expect(column('Done').className).toContain('is-drop-target');
    fireEvent.pointerUp(window, { pointerId: 1, clientX: 40, clientY: 40 });
    fireEvent.click(face);

    expect(api.moveCard).toHaveBeenCalledWith('a', { list: 'Done', source: 'drag_drop', pos: 'top' });
    expect(editor).not.toHaveBeenCalled();
  });

  it('finds the column under the pointer again once the board has scrolled beneath the held card', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]));
    vi.mocked(api.moveCard).mockResolvedValue({});
    stubColumnUnderPointer('Doing');
    const face = column('To Do').querySelector('[data-board-card="a"]')!;
    fireEvent.pointerDown(face, { button: 0, pointerId: 4, pointerType: 'mouse', clientX: 0, clientY: 0 });
    fireEvent.pointerMove(window, { pointerId: 4, clientX: 30, clientY: 0 });
    expect(column('Doing').className).toContain('is-drop-target');

    stubColumnUnderPointer('Done');
    fireEvent.scroll(document.body);
    fireEvent.pointerMove(window, { pointerId: 4, clientX: 31, clientY: 0 });
    fireEvent.pointerUp(window, { pointerId: 4, clientX: 31, clientY: 0 });
    expect(api.moveCard).toHaveBeenCalledWith('a', { list: 'Done', source: 'drag_drop', pos: 'top' });
  });

  it.each([
    ['a short press', 'Done', 3],
    ['a drop on its own column', 'To Do', 40],
    ['a drop outside any column', null, 40],
  ])('sends nothing for %s', async (_, under, distance) => {
    await renderBoard(boardOf([card('a', 'To Do')]));
    stubColumnUnderPointer(under);
    const face = column('To Do').querySelector('[data-board-card="a"]')!;
    fireEvent.pointerDown(face, { button: 0, pointerId: 2, pointerType: 'mouse', clientX: 0, clientY: 0 });
    fireEvent.pointerMove(window, { pointerId: 2, clientX: distance, clientY: 0 });
    fireEvent.pointerUp(window, { pointerId: 2, clientX: distance, clientY: 0 });
    expect(api.moveCard).not.toHaveBeenCalled();
  });

  it('ends the drag without a move on Escape', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]));
    stubColumnUnderPointer('Doing');
    const face = column('To Do').querySelector('[data-board-card="a"]')!;
    fireEvent.pointerDown(face, { button: 0, pointerId: 3, pointerType: 'mouse', clientX: 0, clientY: 0 });
    fireEvent.pointerMove(window, { pointerId: 3, clientX: 30, clientY: 0 });
    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.pointerUp(window, { pointerId: 3, clientX: 30, clientY: 0 });
    expect(api.moveCard).not.toHaveBeenCalled();
    expect(document.querySelector('.board-ghost')).toBeNull();
  });
});

describe('loading', () => {
  it('keeps the columns and shows the stale banner when a later load fails', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]));
    expect(screen.queryByText(/Conexão instável/)).toBeNull();
    vi.mocked(api.getBoard).mockRejectedValue(new ApiError('offline', 503));
    fireEvent.click(screen.getByRole('button', { name: /Sincronizar/ }));
    expect(await screen.findByText(/Conexão instável: exibindo os últimos dados disponíveis \(\d\d:\d\d\)/)).toBeTruthy();
    expect(titlesIn('To Do')).toEqual(['Tarefa a']);
  });

  it('shows the error card with a retry when the first load fails with nothing stored', async () => {
    vi.mocked(api.getBoard).mockRejectedValueOnce(new ApiError('sem rede', 503)).mockResolvedValue(boardOf([card('a', 'To Do')]));
    render(<BoardPage openPicker={vi.fn()} />);
    expect(await screen.findByText('sem rede')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(await screen.findByRole('region', { name: 'Coluna To Do' })).toBeTruthy();
  });
});

describe('creating a card', () => {
  it('explains an energy shortage with the server figures and keeps the title', async () => {
    await renderBoard(boardOf([]));
    vi.mocked(api.createCard).mockRejectedValue(
      new ApiError('sem energia', 409, { reason: 'stamina_insufficient', needed: 13, stamina_current: 10 }),
    );
    fireEvent.click(within(column('To Do')).getByRole('button', { name: /Card/ }));
    fireEvent.click(screen.getByRole('button', { name: '3' }));
    expect(screen.getByText(/custo 13 \/ 10/).className).toContain('is-short');
    fireEvent.change(screen.getByPlaceholderText('Título da tarefa…'), { target: { value: '  Estudar  ' } });
    fireEvent.submit(screen.getByPlaceholderText('Título da tarefa…'));

    expect(
      await screen.findByText(
        'Energia insuficiente. Necessário: 13 · disponível: 10. Energia recupera pelo menos 1 ponto por minuto; a taxa aumenta com a Vitalidade.',
      ),
    ).toBeTruthy();
    expect(api.createCard).toHaveBeenCalledWith({ title: 'Estudar', difficulty: 3, list: 'To Do' });
    expect(screen.getByPlaceholderText<HTMLInputElement>('Título da tarefa…').value).toBe('  Estudar  ');
  });

  it('puts the new card on top and shows the energy left', async () => {
    await renderBoard(boardOf([card('old', 'To Do')]));
    vi.mocked(api.createCard).mockResolvedValue({ card: card('new', 'To Do'), stamina_current: 2 });
    fireEvent.click(within(column('To Do')).getByRole('button', { name: /Card/ }));
    fireEvent.change(screen.getByPlaceholderText('Título da tarefa…'), { target: { value: 'Nova' } });
    fireEvent.submit(screen.getByPlaceholderText('Título da tarefa…'));
    await waitFor(() => expect(titlesIn('To Do')).toEqual(['Tarefa new', 'Tarefa old']));
    expect(screen.getByText('Energia 2/100 · esta semana 2 tarefas')).toBeTruthy();
    expect(screen.queryByPlaceholderText('Título da tarefa…')).toBeNull();
  });
});

describe('finalising the sprint', () => {
  it('is disabled while Done is empty', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]), { onFinalizeSprint: vi.fn() });
    const button = screen.getByRole('button', { name: /Finalizar sprint/ });
    expect(button).toHaveProperty('disabled', true);
    expect(button.title).toBe('Conclua uma tarefa para finalizar a sprint');
  });

  it('counts Done cards hidden by a filter and hands over only after confirming', async () => {
    const finalize = vi.fn();
    await renderBoard(boardOf([], [], [card('x', 'Done'), card('y', 'Done')]), { onFinalizeSprint: finalize });
    fireEvent.change(screen.getByPlaceholderText('Buscar tarefa…'), { target: { value: 'nada disso' } });
    fireEvent.click(screen.getByRole('button', { name: /Finalizar sprint/ }));
    const dialog = await screen.findByRole('dialog');
    expect(dialog.textContent).toContain('Finalizar a sprint com 2 tarefa(s) concluída(s)?');
    expect(finalize).not.toHaveBeenCalled();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Finalizar sprint' }));
    await waitFor(() => expect(finalize).toHaveBeenCalledTimes(1));
  });
});

describe('bulk mode', () => {
  it('archives the selection after confirming and reports partial failures', async () => {
    await renderBoard(boardOf([card('a', 'To Do'), card('b', 'To Do')]));
    vi.mocked(api.bulkUpdateCards).mockResolvedValue({ done: ['a'], failed: [{ id: 'b' }] });
    fireEvent.click(screen.getByRole('button', { name: 'Ações em massa' }));
    fireEvent.click(within(column('To Do')).getByRole('button', { name: 'todos' }));
    expect(screen.getByText('2 tarefas')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Arquivar/ }));
    const dialog = await screen.findByRole('dialog');
    expect(dialog.textContent).toContain('Arquivar 2 tarefa(s)? Eles saem do board mas continuam no Trello.');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Confirmar' }));

    expect(await screen.findByText('1 tarefa(s) ok, 1 falha(s).')).toBeTruthy();
    expect(api.bulkUpdateCards).toHaveBeenCalledWith(['a', 'b'], { archive: true });
    expect(screen.queryByRole('toolbar')).toBeNull();
  });
});

describe('focus sessions from the board', () => {
  it('opens the start dialog on a card, or the task list from "Caçar"; never for a card in Done', async () => {
    const openPicker = vi.fn();
    await renderBoard(boardOf([card('a', 'To Do', { due_complete: true })], [], [card('z', 'Done')]), { openPicker });
    fireEvent.click(within(column('To Do')).getByRole('button', { name: 'Iniciar Sessão de foco' }));
    expect(openPicker).toHaveBeenLastCalledWith(expect.objectContaining({ id: 'a' }));
    expect(within(column('Done')).queryByRole('button', { name: 'Iniciar Sessão de foco' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /Caçar/ }));
    expect(openPicker).toHaveBeenLastCalledWith(null);
  });
});

describe('opening a card', () => {
  const editorWithAlert = vi.fn((opened: BoardCard, callbacks: { showAlert(message: string): Promise<unknown> }) => (
    <div role="group" aria-label={`Editor de ${opened.title}`}>
      <button type="button" onClick={() => void callbacks.showAlert('Falha ao salvar: recusado')}>
        Salvar
      </button>
    </div>
  ));

  it('opens the editor from the title, which the keyboard reaches as a button', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]), { renderCardEditor: editorWithAlert });
    fireEvent.click(within(column('To Do')).getByRole('button', { name: 'Tarefa a' }));
    expect(screen.getByRole('group', { name: 'Editor de Tarefa a' })).toBeTruthy();
  });

  it('leaves the editor and its edits open when Escape closes an alert over it', async () => {
    await renderBoard(boardOf([card('a', 'To Do')]), { renderCardEditor: editorWithAlert });
    fireEvent.click(within(column('To Do')).getByRole('button', { name: 'Tarefa a' }));
    fireEvent.click(screen.getByRole('button', { name: 'Salvar' }));
    await screen.findByText('Falha ao salvar: recusado');

    fireEvent.keyDown(window, { key: 'Escape' });
    await waitFor(() => expect(screen.queryByText('Falha ao salvar: recusado')).toBeNull());
    expect(screen.getByRole('group', { name: 'Editor de Tarefa a' })).toBeTruthy();

    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('group', { name: 'Editor de Tarefa a' })).toBeNull();
  });
});
