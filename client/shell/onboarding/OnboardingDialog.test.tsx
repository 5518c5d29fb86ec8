import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { OnboardingDialog } from './OnboardingDialog';

vi.mock('../../core/api/api', () => ({ api: { createStudyTrack: vi.fn() } }));

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

it('creates the track from a pressed topic and closes as started', async () => {
  vi.mocked(api.createStudyTrack).mockResolvedValue({ id: 7 });
  const onClose = vi.fn();
  render(<OnboardingDialog onClose={onClose} />);
  fireEvent.click(screen.getByRole('button', { name: 'Inglês técnico' }));
  expect(screen.getByRole('button', { name: 'Inglês técnico' }).getAttribute('aria-pressed')).toBe('true');
  fireEvent.click(screen.getByRole('button', { name: 'Criar minha trilha' }));
  await vi.waitFor(() => expect(onClose).toHaveBeenCalledWith(true));
  expect(api.createStudyTrack).toHaveBeenCalledWith({ title: 'Inglês técnico', topic: 'Inglês técnico' });
});

it('keeps the dialog open with what failed, and can still be skipped', async () => {
  vi.mocked(api.createStudyTrack).mockRejectedValue(new Error('Falha ao criar a trilha.'));
  const onClose = vi.fn();
  render(<OnboardingDialog onClose={onClose} />);
  fireEvent.change(screen.getByRole('textbox'), { target: { value: '  React  ' } });
  fireEvent.click(screen.getByRole('button', { name: 'Criar minha trilha' }));
  expect((await screen.findByRole('alert')).textContent).toContain('Falha ao criar a trilha.');
  expect(onClose).not.toHaveBeenCalled();
  expect(api.createStudyTrack).toHaveBeenCalledWith({ title: 'React', topic: 'React' });
  fireEvent.click(screen.getByRole('button', { name: 'Pular' }));
  expect(onClose).toHaveBeenCalledWith(false);
});
