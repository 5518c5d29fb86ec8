import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { ApiError } from '../../core/api/apiError';
import type { StudyLesson, StudyTrackRecord } from '../../core/api/areas/study';
import { StudyPage } from './StudyPage';
import type { StudyPlace } from './studyView';

vi.mock('../../core/api/api', () => ({
  api: {
    listStudyTracks: vi.fn(),
    getStudyLevels: vi.fn(),
    getPendingLesson: vi.fn(),
    listStudyLessons: vi.fn(),
    listStudyDoubts: vi.fn(),
    getStudyKnowledge: vi.fn(),
    listTrackSources: vi.fn(),
    getLatestLessonGeneration: vi.fn(),
    startLessonGeneration: vi.fn(),
    getStudyOperation: vi.fn(),
    resumeStudyOperation: vi.fn(),
    createStudyTrack: vi.fn(),
    addTrackSourceFile: vi.fn(),
    addTrackSourceUrl: vi.fn(),
    deleteStudyTrack: vi.fn(),
    extendStudyTrack: vi.fn(),
  },
}));

const track = (id: string, extra: Partial<StudyTrackRecord> = {}): StudyTrackRecord => ({
  id,
  title: `Trilha ${id}`,
  status: 'ACTIVE',
  level: 2,
  lessons_generated: 0,
  lessons_answered: 0,
  ...extra,
});
const lesson = (id: string, title: string): StudyLesson => ({
  id,
  title,
  level: 2,
  lesson_date: '2099-01-01',
  content_md: '## Seção\nTexto',
  figuras: [{ kind: 'barras', caption: 'Valores de f', itens: [{ rotulo: 'x=1', valor: 5 }] }],
  questions: [{ prompt: 'Quanto é 2+2?', options: ['3', '4'], answer_index: 1 }],
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((ok) => {
    resolve = ok;
  });
  return { promise, resolve };
}

function show(place: StudyPlace, go = vi.fn()) {
  const view = render(<StudyPage target={place} go={go} refreshStudy={vi.fn()} />);
  return { ...view, go, move: (next: StudyPlace) => view.rerender(<StudyPage target={next} go={go} refreshStudy={vi.fn()} />) };
}

beforeEach(() => {
  vi.clearAllMocks();
  vi.mocked(api.listStudyTracks).mockResolvedValue([track('1'), track('2')]);
  vi.mocked(api.getStudyLevels).mockResolvedValue({ labels: { 2: 'Rank E+' } });
  vi.mocked(api.getPendingLesson).mockResolvedValue(null);
  vi.mocked(api.listStudyLessons).mockResolvedValue([]);
  vi.mocked(api.listStudyDoubts).mockResolvedValue([]);
  vi.mocked(api.getStudyKnowledge).mockResolvedValue({ concepts: [] });
  vi.mocked(api.listTrackSources).mockResolvedValue({ sources: [], indexing: 0, configured: true });
  vi.mocked(api.getLatestLessonGeneration).mockResolvedValue(null);
});
afterEach(cleanup);

describe('routing', () => {
  it('sends a track that is not in the list, read again, back to the overview', async () => {
    const { go } = show({ shelfKey: 'study/99' });
    await waitFor(() => expect(go).toHaveBeenCalledWith('study'));
    expect(api.listStudyTracks).toHaveBeenCalledTimes(2);
  });

  it('opens a track made after the list was read', async () => {
    vi.mocked(api.listStudyTracks)
      .mockResolvedValueOnce([track('1')])
      .mockResolvedValue([track('1'), track('9', { title: 'Retas paralelas' })]);
    const { go } = show({ shelfKey: 'study/9' });
    expect(await screen.findByRole('region', { name: 'Retas paralelas' })).toBeTruthy();
    expect(await screen.findByRole('button', { name: 'Gerar próxima lição agora' })).toBeTruthy();
    expect(go).not.toHaveBeenCalledWith('study');
  });

  it('leaves the lesson room for the track shelf when no lesson waits', async () => {
    const { go } = show({ shelfKey: 'study/1', room: 'licao' });
    await waitFor(() => expect(go).toHaveBeenCalledWith('study/1'));
  });

  it('shows the waiting lesson in the room, its sections and questions', async () => {
    vi.mocked(api.getPendingLesson).mockResolvedValue(lesson('l1', 'Logaritmos: base e expoente'));
    show({ shelfKey: 'study/1', room: 'licao' });
    const reader = await screen.findByRole('article', { name: 'Logaritmos: base e expoente' });
    expect(within(reader).getByRole('heading', { name: 'Seção' })).toBeTruthy();
    expect(within(reader).getByText('Valores de f')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Ir para as 1 questões' }));
    expect(await screen.findByText('Quanto é 2+2?')).toBeTruthy();
  });

  it('keeps the lesson of the latest selection when an earlier answer comes late', async () => {
    const first = deferred<StudyLesson | null>();
    vi.mocked(api.getPendingLesson).mockImplementation((id) =>
      String(id) === '1' ? first.promise : Promise.resolve(lesson('l2', 'Lição da trilha 2')),
    );
    const { move } = show({ shelfKey: 'study/1' });
    await waitFor(() => expect(api.getPendingLesson).toHaveBeenCalledWith('1'));
    move({ shelfKey: 'study/2' });
    await screen.findByText('Lição da trilha 2');
    await act(async () => first.resolve(lesson('l1', 'Lição da trilha 1')));
    expect(screen.queryByText('Lição da trilha 1')).toBeNull();
    expect(screen.getByText('Lição da trilha 2')).toBeTruthy();
  });
});

describe('the track list', () => {
  it('lists only active tracks with their waiting lessons and level line', async () => {
    vi.mocked(api.listStudyTracks).mockResolvedValue([
      track('1', { lessons_generated: 3, lessons_answered: 1, total_questions: 8, accuracy: 0.5, streak_days: 4 }),
      track('2', { status: 'PAUSED' }),
    ]);
    show({ shelfKey: 'study' });
    const card = await screen.findByRole('button', { name: /Trilha 1/ });
    expect(card.textContent).toContain('2 lições esperando');
    expect(card.textContent).toContain('nv 2/10 · Rank E+ · 1 lições · 50% de acerto · 4d seguidos');
    expect(screen.queryByText('Trilha 2')).toBeNull();
  });

  it('shows the error card with a retry when the first read fails, and the list once it works', async () => {
    vi.mocked(api.listStudyTracks).mockRejectedValueOnce(new ApiError('Servidor fora do ar', 503));
    show({ shelfKey: 'study' });
    expect(await screen.findByText('Servidor fora do ar')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(await screen.findByRole('button', { name: /Trilha 1/ })).toBeTruthy();
  });

  it('creates a track, tells which source failed, and opens the new track', async () => {
    vi.mocked(api.createStudyTrack).mockResolvedValue(track('7'));
    vi.mocked(api.addTrackSourceUrl).mockRejectedValue(new ApiError('endereço recusado', 422, 'endereço recusado'));
    vi.mocked(api.startLessonGeneration).mockResolvedValue({ operation_id: 'op', status: 'QUEUED', track_id: '7' });
    const { go } = show({ shelfKey: 'study' });
    fireEvent.click(await screen.findByRole('button', { name: '+ Nova trilha' }));
    fireEvent.change(screen.getByLabelText('Título (ex: Logaritmos)'), { target: { value: 'Funções' } });
    fireEvent.change(screen.getByLabelText('ou uma URL'), { target: { value: ' http://127.0.0.1/x ' } });
    fireEvent.keyDown(screen.getByLabelText('ou uma URL'), { key: 'Enter' });
    fireEvent.click(screen.getByRole('button', { name: 'Criar e enviar 1' }));
    const alert = await screen.findByRole('dialog');
    expect(alert.textContent).toContain('Trilha criada, mas 1 de 1 fonte(s) falharam:');
    expect(alert.textContent).toContain('http://127.0.0.1/x: endereço recusado');
    expect(api.createStudyTrack).toHaveBeenCalledWith({ title: 'Funções', topic: '', guidance: '', level: 1, questions_per_lesson: 4 });
    expect(api.startLessonGeneration).toHaveBeenCalledTimes(1);
    expect(go).toHaveBeenCalledWith('study/7');
  });
});

describe('asking for a lesson', () => {
  it('sends one request for two quick presses and shows the preparation', async () => {
    const started = deferred<unknown>();
    vi.mocked(api.startLessonGeneration).mockReturnValue(started.promise as never);
    show({ shelfKey: 'study/1' });
    const ask = await screen.findByRole('button', { name: 'Gerar próxima lição agora' });
    fireEvent.click(ask);
    fireEvent.click(ask);
    expect(await screen.findByText('Solicitando a próxima lição')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'tevra prepara a lição…' }).hasAttribute('disabled')).toBe(true);
    expect(api.startLessonGeneration).toHaveBeenCalledTimes(1);
    vi.mocked(api.getLatestLessonGeneration).mockResolvedValue({
      operation_id: 'op',
      track_id: '1',
      status: 'RUNNING',
      progress: { stage: 'GENERATING' },
      poll_after_seconds: 30,
    });
    await act(async () => started.resolve({ operation_id: 'op', track_id: '1', status: 'QUEUED' }));
    expect(await screen.findByText('Escrevendo a aula')).toBeTruthy();
  });

  it('alerts a refused start', async () => {
    vi.mocked(api.startLessonGeneration).mockRejectedValue(new ApiError('Limite diário atingido.', 429));
    show({ shelfKey: 'study/1' });
    fireEvent.click(await screen.findByRole('button', { name: 'Gerar próxima lição agora' }));
    expect((await screen.findByRole('dialog')).textContent).toContain('Limite diário atingido.');
  });
});
