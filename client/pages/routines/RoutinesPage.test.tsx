import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import type { SuggestedRoutine } from '../../core/api/areas/routines';
import { RoutinesPage } from './RoutinesPage';

vi.mock('../../core/api/api', () => ({
  api: {
    listStudyTracks: vi.fn(),
    updateStudyTrack: vi.fn(),
    listQuests: vi.fn(),
    listRecurringQuests: vi.fn(),
    suggestRoutines: vi.fn(),
    refineRoutines: vi.fn(),
    createRoutine: vi.fn(),
    setRoutineStatus: vi.fn(),
    deleteRoutine: vi.fn(),
  },
}));

vi.setConfig({ testTimeout: 20_000 });

const suggestion = (title: string): SuggestedRoutine => ({ title, recurrence: 'DAILY', duration_days: 30, card_difficulty: 2 });

beforeEach(() => {
  vi.mocked(api.listStudyTracks).mockResolvedValue([
    { id: 1, title: 'React', status: 'ACTIVE', level: 2 },
    { id: 2, title: 'Inglês', status: 'PAUSED' },
    { id: 3, title: 'Velha', status: 'ARCHIVED' },
  ]);
  vi.mocked(api.listQuests).mockResolvedValue([]);
  vi.mocked(api.listRecurringQuests).mockResolvedValue([]);
  vi.mocked(api.suggestRoutines).mockResolvedValue([suggestion('Prática diária: Python')]);
  vi.mocked(api.refineRoutines).mockResolvedValue([suggestion('Refinada')]);
  vi.mocked(api.createRoutine).mockResolvedValue(null);
});

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

async function openGenerator() {
  render(<RoutinesPage />);
  fireEvent.click(await screen.findByRole('button', { name: 'Nova' }));
}

const goalField = () => screen.getByRole('textbox', { name: 'Objetivo (ex: Estudar Python diariamente)' });
const contextField = () => screen.getByRole('textbox', { name: 'Contexto adicional (opcional)' });

describe('generator', () => {
  it('refuses a goal of spaces and sends nothing', async () => {
    await openGenerator();
    fireEvent.change(goalField(), { target: { value: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Gerar' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Digite um objetivo');
    expect(api.suggestRoutines).not.toHaveBeenCalled();
  });

  it('refines with the goal typed before Gerar, and with empty texts after Cancelar', async () => {
    await openGenerator();
    fireEvent.change(goalField(), { target: { value: 'Estudar Python' } });
    fireEvent.change(contextField(), { target: { value: 'de manhã' } });
    fireEvent.change(screen.getByRole('spinbutton'), { target: { value: '30' } });
    fireEvent.click(screen.getByRole('button', { name: 'Gerar' }));
    await screen.findByText('SUGESTÕES (1)');
    expect(api.suggestRoutines).toHaveBeenCalledWith({ goal: 'Estudar Python', context: 'de manhã', duration_days: 30 });

    fireEvent.click(screen.getByRole('button', { name: 'Dar feedback' }));
    const dialog = screen.getByRole('dialog');
    fireEvent.change(within(dialog).getByRole('textbox'), { target: { value: 'menos dias' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Refinar' }));
    await screen.findByText('Refinada');
    expect(api.refineRoutines).toHaveBeenLastCalledWith({
      goal: 'Estudar Python',
      context: 'de manhã',
      duration_days: 30,
      previous_suggestions: [suggestion('Prática diária: Python')],
      feedback: 'menos dias',
    });
    expect(screen.queryByRole('dialog')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Nova' }));
    fireEvent.click(screen.getByRole('button', { name: 'Cancelar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Dar feedback' }));
    fireEvent.change(within(screen.getByRole('dialog')).getByRole('textbox'), { target: { value: 'mais curto' } });
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Refinar' }));
    await waitFor(() => expect(api.refineRoutines).toHaveBeenCalledTimes(2));
    expect(api.refineRoutines).toHaveBeenLastCalledWith(expect.objectContaining({ goal: '', context: '', duration_days: 30 }));
  });

  it('approving the only suggestion leaves no suggestion list and reads the recurring quests again', async () => {
    await openGenerator();
    fireEvent.change(goalField(), { target: { value: 'Correr' } });
    fireEvent.click(screen.getByRole('button', { name: 'Gerar' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Aprovar e criar' }));
    await waitFor(() => expect(screen.queryByText(/SUGESTÕES/)).toBeNull());
    expect(api.createRoutine).toHaveBeenCalledWith(suggestion('Prática diária: Python'));
    expect(api.listRecurringQuests).toHaveBeenLastCalledWith('ACTIVE');
  });

  it('shows the server message when suggesting fails and keeps the form', async () => {
    vi.mocked(api.suggestRoutines).mockRejectedValue(new Error('O objetivo passa de 500 caracteres.'));
    await openGenerator();
    fireEvent.change(goalField(), { target: { value: 'x'.repeat(600) } });
    fireEvent.click(screen.getByRole('button', { name: 'Gerar' }));
    expect((await screen.findByRole('alert')).textContent).toContain('O objetivo passa de 500 caracteres.');
    expect(goalField()).toBeTruthy();
  });
});

describe('study tracks', () => {
  it('lists only active and paused tracks and switches one', async () => {
    const refreshStudy = vi.fn();
    render(<RoutinesPage refreshStudy={refreshStudy} />);
    const paused = await screen.findByRole('switch', { name: 'Lição do dia de Inglês' });
    expect(screen.getByRole('switch', { name: 'Lição do dia de React' }).getAttribute('aria-checked')).toBe('true');
    expect(screen.queryByText('Velha')).toBeNull();
    fireEvent.click(paused);
    await waitFor(() => expect(refreshStudy).toHaveBeenCalled());
    expect(api.updateStudyTrack).toHaveBeenCalledWith(2, { status: 'ACTIVE' });
  });

  it('shows only the note and the recurring block without the study module', async () => {
    render(<RoutinesPage studyOn={false} />);
    await screen.findByRole('button', { name: 'Nova' });
    expect(screen.queryByText('LIÇÃO DO DIA · TODO DIA ÀS 7H')).toBeNull();
    expect(api.listStudyTracks).not.toHaveBeenCalled();
  });
});
