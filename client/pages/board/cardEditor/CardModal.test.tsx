import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../../core/api/api';
import { ApiError } from '../../../core/api/apiError';
import type { BoardCard, BoardLabel } from '../../../core/api/areas/board';
import { CardModal } from './CardModal';

vi.mock('../../../core/api/api', () => ({
  api: { updateCard: vi.fn(), addCardLabel: vi.fn(), removeCardLabel: vi.fn() },
}));

const boardLabels: BoardLabel[] = [
  { id: 'l-reuniao', name: 'Reunião', color: 'green' },
  { id: 'l-estudo', name: 'Estudo', color: null },
  { id: 'l-bug', name: 'Bug', color: 'red' },
];

const baseCard: BoardCard = {
  id: 'card-7',
  title: 'Revisar relatório',
  list: 'To Do',
  difficulty: 3,
  desc: '',
  due: null,
  labels: [boardLabels[2]!],
};

function openEditor(extra: Partial<BoardCard> = {}) {
  const card = { ...baseCard, ...extra };
  const callbacks = {
    onClose: vi.fn(),
    onSaved: vi.fn(),
    onLabelsChanged: vi.fn(),
    onRefreshLabels: vi.fn(),
    onArchive: vi.fn(),
    onStartHunt: vi.fn(),
    onComplete: vi.fn(),
    showAlert: vi.fn().mockResolvedValue(true),
  };
  const view = render(<CardModal card={card} boardLabels={boardLabels} {...callbacks} />);
  return { card, view, ...callbacks };
}

const button = (name: string | RegExp) => screen.getByRole('button', { name });
const picker = () => screen.getByRole('combobox', { name: 'Buscar ou criar etiqueta' });
const chipNames = () =>
  screen.queryAllByRole('button', { name: /^Remover label / }).map((remove) => remove.getAttribute('aria-label'));
const optionTexts = () => screen.getAllByRole('option').map((option) => option.textContent);

beforeEach(() => vi.resetAllMocks());
afterEach(cleanup);

describe('saving', () => {
  it('sends only the fields the user changed, with a pasted title on one line, then reports the save', async () => {
    vi.mocked(api.updateCard).mockResolvedValue({});
    const { onSaved } = openEditor({ desc: 'Ler **tudo**' });
    fireEvent.change(screen.getByRole('textbox', { name: 'Título' }), { target: { value: 'Revisar\nrelatório final' } });
    fireEvent.click(button('8'));
    fireEvent.change(screen.getByLabelText('Deadline'), { target: { value: '2026-05-04' } });
    fireEvent.click(button(/Salvar/));
    await waitFor(() => expect(onSaved).toHaveBeenCalledOnce());
    expect(api.updateCard).toHaveBeenCalledWith('card-7', {
      title: 'Revisar relatório final',
      difficulty: 8,
      due: '2026-05-04',
    });
  });

  it('sends nothing for an unchanged card and still closes as saved', async () => {
    const { onSaved } = openEditor({ due: '2026-05-05T02:59:00Z', desc: 'nota' });
    fireEvent.click(button(/Salvar/));
    await waitFor(() => expect(onSaved).toHaveBeenCalledOnce());
    expect(api.updateCard).not.toHaveBeenCalled();
  });

  it('gives a card without difficulty the default on its first save', async () => {
    vi.mocked(api.updateCard).mockResolvedValue({});
    const { onSaved } = openEditor({ difficulty: null });
    expect(button('2').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(button(/Salvar/));
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    expect(api.updateCard).toHaveBeenCalledWith('card-7', { difficulty: 2 });
  });

  it('clears the deadline with "limpar", sending clear_due alone', async () => {
    vi.mocked(api.updateCard).mockResolvedValue({});
    openEditor({ due: '2026-05-05T02:59:00Z' });
    expect((screen.getByLabelText('Deadline') as HTMLInputElement).value).toBe('2026-05-04');
    fireEvent.click(button('limpar'));
    expect(screen.queryByRole('button', { name: 'limpar' })).toBeNull();
    fireEvent.click(button(/Salvar/));
    await waitFor(() => expect(api.updateCard).toHaveBeenCalledWith('card-7', { clear_due: true }));
  });

  it('on failure shows the error, keeps the edits and lets the user save again', async () => {
    let answerSave!: (value: unknown) => void;
    vi.mocked(api.updateCard)
      .mockImplementationOnce(() => new Promise((_, fail) => (answerSave = () => fail(new ApiError('servidor fora', 503)))))
      .mockResolvedValueOnce({});
    const { onSaved, showAlert } = openEditor();
    fireEvent.change(screen.getByRole('textbox', { name: 'Título' }), { target: { value: 'Outro título' } });
    fireEvent.click(button(/Salvar/));
    expect(button(/Salvar/)).toHaveProperty('disabled', true);
    await act(async () => answerSave(null));
    expect(showAlert).toHaveBeenCalledWith('Falha ao salvar: servidor fora');
    expect(onSaved).not.toHaveBeenCalled();
    expect(screen.getByRole('textbox', { name: 'Título' })).toHaveProperty('value', 'Outro título');
    expect(button(/Salvar/)).toHaveProperty('disabled', false);

    fireEvent.click(button(/Salvar/));
    await waitFor(() => expect(onSaved).toHaveBeenCalledOnce());
    expect(api.updateCard).toHaveBeenLastCalledWith('card-7', { title: 'Outro título' });
  });
});

describe('a save the server refuses as invalid', () => {
  const describedBy = (field: HTMLElement) => document.getElementById(field.getAttribute('aria-describedby') ?? '')?.textContent;
  const refusal = (items: object[]) => new ApiError('Request failed', 422, items);

  it('shows each message beside the field it names, and no bare failure text', async () => {
    vi.mocked(api.updateCard).mockRejectedValueOnce(
      refusal([
        { loc: ['body', 'title'], msg: 'O título pode ter até 500 caracteres.', type: 'value_error' },
        { loc: ['body', 'due'], msg: 'Prazo inválido.', type: 'value_error' },
        { loc: ['body', 'desc'], msg: 'A descrição pode ter até 20.000 caracteres.', type: 'value_error' },
      ]),
    );
    const { onSaved, showAlert } = openEditor();
    fireEvent.change(screen.getByRole('textbox', { name: 'Título' }), { target: { value: 'x'.repeat(501) } });
    fireEvent.change(screen.getByLabelText('Deadline'), { target: { value: '2026-02-30' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Descrição' }), { target: { value: 'y'.repeat(20_001) } });
    fireEvent.click(button(/Salvar/));
    await waitFor(() => expect(screen.getAllByRole('alert')).toHaveLength(3));

    const title = screen.getByRole('textbox', { name: 'Título' });
    expect(title.getAttribute('aria-invalid')).toBe('true');
    expect(describedBy(title)).toBe('O título pode ter até 500 caracteres.');
    expect(describedBy(screen.getByLabelText('Deadline'))).toBe('Prazo inválido.');
    expect(describedBy(screen.getByRole('textbox', { name: 'Descrição' }))).toBe('A descrição pode ter até 20.000 caracteres.');
    expect(screen.queryByText(/Request failed/)).toBeNull();
    expect(showAlert).not.toHaveBeenCalled();
    expect(onSaved).not.toHaveBeenCalled();
    expect(button(/Salvar/)).toHaveProperty('disabled', false);

    // Correcting a field takes its message away; the others stay until they are corrected too.
    fireEvent.change(title, { target: { value: 'Revisar relatório final' } });
    expect(title.getAttribute('aria-invalid')).toBeNull();
    expect(screen.queryByText('O título pode ter até 500 caracteres.')).toBeNull();
    expect(screen.getByText('Prazo inválido.')).toBeTruthy();
  });

  it('tells at once, with their own words, the messages that name no field of the editor', async () => {
    vi.mocked(api.updateCard).mockRejectedValueOnce(
      refusal([
        { loc: ['body', 'difficulty'], msg: 'Dificuldade inválida.', type: 'value_error' },
        { loc: ['body', 'list'], msg: 'A coluna deve ser "To Do", "Doing" ou "Done".', type: 'value_error' },
        { loc: ['body'], msg: 'Envie o prazo ou clear_due, não os dois.', type: 'value_error' },
      ]),
    );
    const { showAlert } = openEditor();
    fireEvent.click(button('13'));
    fireEvent.click(button(/Salvar/));
    await waitFor(() =>
      expect(showAlert).toHaveBeenCalledWith('Falha ao salvar: A coluna deve ser "To Do", "Doing" ou "Done". Envie o prazo ou clear_due, não os dois.'),
    );
    expect(describedBy(screen.getByRole('group', { name: 'Dificuldade (energia)' }))).toBe('Dificuldade inválida.');
  });

  it('clears the messages of the last refusal when saving again', async () => {
    vi.mocked(api.updateCard)
      .mockRejectedValueOnce(refusal([{ loc: ['body', 'desc'], msg: 'A descrição pode ter até 20.000 caracteres.' }]))
      .mockImplementationOnce(() => new Promise(() => undefined));
    openEditor();
    fireEvent.change(screen.getByRole('textbox', { name: 'Título' }), { target: { value: 'Outro título' } });
    fireEvent.click(button(/Salvar/));
    await screen.findByText('A descrição pode ter até 20.000 caracteres.');
    fireEvent.click(button(/Salvar/));
    expect(screen.queryByText('A descrição pode ter até 20.000 caracteres.')).toBeNull();
  });
});

describe('labels', () => {
  it('adds a board label chosen from the list by its name and shows it as that board label', async () => {
    vi.mocked(api.addCardLabel).mockResolvedValue({ label_id: 'l-reuniao' });
    const { onLabelsChanged, onRefreshLabels } = openEditor();
    fireEvent.focus(picker());
    expect(onRefreshLabels).toHaveBeenCalled();
    expect(optionTexts()).toEqual(['Estudo', 'Reunião']);
    fireEvent.change(picker(), { target: { value: 'reuniao' } });
    expect(optionTexts()).toEqual(['Reunião']);
    fireEvent.click(screen.getByRole('option', { name: 'Reunião' }));
    await waitFor(() => expect(chipNames()).toEqual(['Remover label Bug', 'Remover label Reunião']));
    expect(api.addCardLabel).toHaveBeenCalledWith('card-7', 'Reunião');
    expect(onLabelsChanged).toHaveBeenCalledOnce();
    expect(picker()).toHaveProperty('value', '');
  });

  it('creates a new label from the typed text, and keeps one chip when the server answers a label already there', async () => {
    vi.mocked(api.addCardLabel).mockResolvedValueOnce({ label_id: 'l-new' }).mockResolvedValueOnce({ label_id: 'l-bug' });
    openEditor();
    fireEvent.change(picker(), { target: { value: '  Prova final ' } });
    expect(optionTexts()).toEqual(['Criar “Prova final”']);
    fireEvent.keyDown(picker(), { key: 'Enter' });
    await waitFor(() => expect(chipNames()).toEqual(['Remover label Bug', 'Remover label Prova final']));
    expect(api.addCardLabel).toHaveBeenCalledWith('card-7', 'Prova final');

    fireEvent.change(picker(), { target: { value: 'bug!' } });
    fireEvent.keyDown(picker(), { key: 'Enter' });
    await waitFor(() => expect(api.addCardLabel).toHaveBeenCalledTimes(2));
    expect(chipNames()).toEqual(['Remover label Bug', 'Remover label Prova final']);
  });

  it('keeps the typed text when adding fails, and refuses a second add while one runs', async () => {
    let failAdd!: () => void;
    vi.mocked(api.addCardLabel).mockImplementationOnce(
      () => new Promise((_, fail) => (failAdd = () => fail(new ApiError('limite de etiquetas', 400)))),
    );
    const { showAlert, onLabelsChanged } = openEditor();
    fireEvent.change(picker(), { target: { value: 'Nova' } });
    fireEvent.keyDown(picker(), { key: 'Enter' });
    fireEvent.keyDown(picker(), { key: 'Enter' });
    expect(api.addCardLabel).toHaveBeenCalledOnce();
    await act(async () => failAdd());
    expect(showAlert).toHaveBeenCalledWith('Falha ao adicionar etiqueta: limite de etiquetas');
    expect(picker()).toHaveProperty('value', 'Nova');
    expect(chipNames()).toEqual(['Remover label Bug']);
    expect(onLabelsChanged).not.toHaveBeenCalled();
  });

  it('removes a chip once the server agrees, and keeps it with an alert when it refuses', async () => {
    vi.mocked(api.removeCardLabel).mockRejectedValueOnce(new ApiError('sem rede', 503)).mockResolvedValueOnce(null);
    const { showAlert } = openEditor();
    fireEvent.click(button('Remover label Bug'));
    await waitFor(() => expect(showAlert).toHaveBeenCalledWith('Falha ao remover label: sem rede'));
    expect(chipNames()).toEqual(['Remover label Bug']);

    fireEvent.click(button('Remover label Bug'));
    await waitFor(() => expect(chipNames()).toEqual([]));
    expect(api.removeCardLabel).toHaveBeenLastCalledWith('card-7', 'l-bug');
    expect(screen.getByText('nenhuma')).toBeTruthy();
  });

  it('moves through the options by keyboard, clamped at both ends, and Escape closes only the list', async () => {
    vi.mocked(api.addCardLabel).mockResolvedValue({ label_id: 'l-reuniao' });
    const windowEscapes = vi.fn();
    const onWindowKey = (event: KeyboardEvent) => event.key === 'Escape' && windowEscapes();
    window.addEventListener('keydown', onWindowKey);
    openEditor({ labels: [] });
    fireEvent.change(picker(), { target: { value: 'e' } });
    const active = () => screen.getAllByRole('option').find((option) => option.getAttribute('aria-selected') === 'true')?.textContent;
    expect(optionTexts()).toEqual(['Estudo', 'Reunião', 'Criar “e”']);
    expect(active()).toBe('Estudo');
    fireEvent.keyDown(picker(), { key: 'ArrowUp' });
    expect(active()).toBe('Estudo');
    for (let press = 0; press < 4; press += 1) fireEvent.keyDown(picker(), { key: 'ArrowDown' });
    expect(active()).toBe('Criar “e”');
    fireEvent.keyDown(picker(), { key: 'ArrowUp' });
    expect(active()).toBe('Reunião');

    fireEvent.keyDown(picker(), { key: 'Escape' });
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(windowEscapes).not.toHaveBeenCalled();
    fireEvent.keyDown(picker(), { key: 'Escape' });
    expect(windowEscapes).toHaveBeenCalledOnce();
    window.removeEventListener('keydown', onWindowKey);

    fireEvent.keyDown(picker(), { key: 'ArrowDown' });
    expect(active()).toBe('Criar “e”');
    fireEvent.keyDown(picker(), { key: 'ArrowUp' });
    fireEvent.keyDown(picker(), { key: 'Enter' });
    await waitFor(() => expect(api.addCardLabel).toHaveBeenCalledWith('card-7', 'Reunião'));
  });

  it('ignores keys while an input method is composing', () => {
    openEditor();
    fireEvent.change(picker(), { target: { value: 'Est' } });
    fireEvent.keyDown(picker(), { key: 'Enter', isComposing: true });
    expect(api.addCardLabel).not.toHaveBeenCalled();
  });

  it('says so when nothing is left to offer', () => {
    openEditor({ labels: boardLabels });
    fireEvent.focus(picker());
    expect(screen.getByRole('listbox', { name: 'Etiquetas disponíveis' }).textContent).toBe('Nenhuma etiqueta disponível.');
  });
});

describe('description', () => {
  it('opens a card with a description in preview, rendered as agent text, and edits it on request', () => {
    openEditor({ desc: 'Ler **o capítulo 3** <script>x()</script>' });
    expect(screen.queryByRole('textbox', { name: 'Descrição' })).toBeNull();
    const preview = document.querySelector('.card-editor-preview')!;
    expect(preview.querySelector('strong')?.textContent).toBe('o capítulo 3');
    expect(preview.querySelector('script')).toBeNull();
    fireEvent.click(button('Editar'));
    expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Descrição' }));
    expect(button('Visualizar')).toBeTruthy();
  });

  it('opens a card without a description in edit mode, with no toggle until there is text', () => {
    openEditor();
    const field = screen.getByRole('textbox', { name: 'Descrição' });
    expect(field.getAttribute('rows')).toBe('10');
    expect(screen.queryByRole('button', { name: 'Visualizar' })).toBeNull();
    fireEvent.change(field, { target: { value: 'Agora há texto' } });
    fireEvent.click(button('Visualizar'));
    expect(screen.getByText('Agora há texto')).toBeTruthy();
  });
});

describe('actions and closing', () => {
  it('hands the card to the board for archive, focus session and completion', () => {
    const { card, onArchive, onStartHunt, onComplete } = openEditor({ minutes: 90 });
    expect(screen.getByText(/Tempo investido: 1h 30m \(preservado ao salvar\)/)).toBeTruthy();
    fireEvent.click(button(/Arquivar/));
    fireEvent.click(button(/Sessão de foco/));
    fireEvent.click(screen.getByTitle('Mover para Done: dispara as recompensas'));
    expect(onArchive).toHaveBeenCalledWith(card);
    expect(onStartHunt).toHaveBeenCalledWith(card);
    expect(onComplete).toHaveBeenCalledWith(card);
  });

  it('offers neither a focus session nor completion for a card already in Done', () => {
    openEditor({ list: 'Done' });
    expect(screen.queryByRole('button', { name: /Sessão de foco/ })).toBeNull();
    expect(screen.queryByRole('button', { name: /Concluir/ })).toBeNull();
    expect(button(/Arquivar/)).toBeTruthy();
  });

  it('closes without saving from the close button and from the backdrop', () => {
    const { onClose } = openEditor();
    fireEvent.click(button('Fechar'));
    fireEvent.click(screen.getByTestId('card-editor-backdrop'));
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(api.updateCard).not.toHaveBeenCalled();
  });
});

describe('focus', () => {
  it("starts on the title, keeps Tab inside the dialog and goes back to the card's title on closing", () => {
    const face = document.createElement('article');
    face.setAttribute('data-board-card', 'card-7');
    const handle = document.createElement('button');
    handle.className = 'board-handle';
    const opener = document.createElement('button');
    opener.className = 'board-card-title';
    face.append(handle, opener);
    const elsewhere = document.createElement('input');
    document.body.append(face, elsewhere);
    elsewhere.focus();
    const { view } = openEditor();
    const dialog = screen.getByRole('dialog');
    expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Título' }));

    const save = button(/Salvar/);
    save.focus();
    fireEvent.keyDown(save, { key: 'Tab' });
    expect(document.activeElement).toBe(within(dialog).getByRole('button', { name: 'Fechar' }));
    fireEvent.keyDown(document.activeElement!, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(save);

    view.unmount();
    expect(document.activeElement).toBe(opener);
    face.remove();
    elsewhere.remove();
  });
});
