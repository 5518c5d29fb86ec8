import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { ApiError } from '../../core/api/apiError';
import type { ProjectDetail } from '../../core/api/areas/projects';
import { ProjectsPage } from './ProjectsPage';

vi.mock('../../core/api/api', () => ({
  api: {
    listProjects: vi.fn(),
    getProject: vi.fn(),
    createProject: vi.fn(),
    updateProject: vi.fn(),
    createProjectTask: vi.fn(),
    linkProjectTask: vi.fn(),
    createProjectGoal: vi.fn(),
    getBoard: vi.fn(),
  },
}));

function pending<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((ok) => {
    resolve = ok;
  });
  return { promise, resolve };
}

const detail = (id: string, extra: Partial<ProjectDetail> = {}): ProjectDetail => ({
  id,
  name: `Projeto ${id}`,
  status: 'ACTIVE',
  level: 1,
  level_label: 'Semente',
  total_minutes: 100,
  progress_percent: 40,
  minutes_to_next: 20,
  tasks: [],
  goals: [],
  recent_entries: [],
  ...extra,
});

const detailRegion = () => screen.getByRole('region', { name: 'Detalhes do projeto' });

beforeEach(() => {
  vi.mocked(api.listProjects).mockResolvedValue([
    { id: 'a', name: 'Projeto a', status: 'ACTIVE', level: 1, level_label: 'Semente', total_minutes: 100 },
    { id: 'b', name: 'Projeto b', status: 'PAUSED', level: 2, level_label: 'Broto', total_minutes: 45 },
  ]);
  vi.mocked(api.getProject).mockImplementation(async (id) => detail(id));
});

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe('the projects page', () => {
  it('shows only the latest detail asked for when answers arrive out of order', async () => {
    const slowA = pending<ProjectDetail>();
    vi.mocked(api.getProject).mockImplementationOnce(() => slowA.promise);
    render(<ProjectsPage openPicker={vi.fn()} />);
    await screen.findByText('PROJETOS (2)');
    fireEvent.click(screen.getByRole('button', { name: /Projeto b/ }));
    await within(detailRegion()).findByRole('heading', { name: 'Projeto b' });
    await act(async () => slowA.resolve(detail('a')));
    expect(within(detailRegion()).queryByRole('heading', { name: 'Projeto a' })).toBeNull();
    expect(within(detailRegion()).getByRole('heading', { name: 'Projeto b' })).toBeTruthy();
  });

  it('refuses a goal target at the total, previews the reward above it and sends the rounded target', async () => {
    vi.mocked(api.createProjectGoal).mockResolvedValue(null);
    render(<ProjectsPage openPicker={vi.fn()} />);
    await within(await screen.findByRole('region', { name: 'Detalhes do projeto' })).findByRole('heading', { name: 'Projeto a' });
    fireEvent.click(screen.getByRole('button', { name: 'Nova meta' }));
    fireEvent.change(screen.getByLabelText('Título da meta'), { target: { value: '  Dez horas  ' } });
    const target = screen.getByLabelText('Alvo absoluto futuro em minutos');
    fireEvent.change(target, { target: { value: '100' } });
    screen.getByText('O alvo precisa ser maior que o total atual de 1h 40min. Assim, a recompensa considera somente minutos futuros.');
    expect((screen.getByRole('button', { name: 'Criar meta' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(target, { target: { value: '700.4' } });
    screen.getByText('Prévia informativa: +50 pontos. O servidor calcula e confirma o valor final.');
    fireEvent.click(screen.getByRole('button', { name: 'Criar meta' }));
    await screen.findByText('Meta criada.');
    expect(api.createProjectGoal).toHaveBeenCalledWith('a', { title: 'Dez horas', target_minutes: 700 });
  });

  it('keeps the task form open and raises an alert when the server refuses the task', async () => {
    vi.mocked(api.createProjectTask).mockRejectedValue(new ApiError('Energia insuficiente.', 409));
    render(<ProjectsPage openPicker={vi.fn()} />);
    await within(await screen.findByRole('region', { name: 'Detalhes do projeto' })).findByRole('heading', { name: 'Projeto a' });
    fireEvent.click(screen.getByRole('button', { name: 'Nova tarefa' }));
    fireEvent.change(screen.getByLabelText('Título da tarefa'), { target: { value: 'Convites' } });
    fireEvent.change(screen.getByLabelText('Etiquetas separadas por vírgula'), { target: { value: 'a, a, b' } });
    fireEvent.click(screen.getByRole('button', { name: 'Criar tarefa' }));
    await screen.findByText('Energia insuficiente.');
    expect(api.createProjectTask).toHaveBeenCalledWith('a', { title: 'Convites', difficulty: 1, desc: '', due: null, labels: ['a', 'b'] });
    expect(screen.getByLabelText('Título da tarefa')).toBeTruthy();
  });

  it('opens the focus dialog on a task and blocks tasks whose card left the board', async () => {
    vi.mocked(api.getProject).mockImplementation(async (id) =>
      detail(id, {
        tasks: [
          { card_id: 7, title: 'Convites', list: 'To Do', minutes: 30, labels: ['festa'] },
          { card_id: 8, title: 'Bolo', list: '', available: false },
        ],
      }),
    );
    const openPicker = vi.fn();
    render(<ProjectsPage openPicker={openPicker} />);
    const focusOnInvites = await screen.findByRole('button', { name: 'Iniciar Sessão de foco em Convites' });
    const focusOnCake = screen.getByRole('button', { name: 'Iniciar Sessão de foco em Bolo' }) as HTMLButtonElement;
    expect(focusOnCake.disabled).toBe(true);
    expect(focusOnCake.title).toBe('Card indisponível ou arquivado no board');
    screen.getByText('Indisponível no board');
    fireEvent.click(focusOnInvites);
    expect(openPicker).toHaveBeenCalledWith(expect.objectContaining({ id: '7', title: 'Convites', name: 'Convites', minutes: 30 }));
  });

  it('shows the error panel when the first list fails, and the list after a retry', async () => {
    vi.mocked(api.listProjects).mockRejectedValueOnce(new ApiError('Servidor fora do ar.', 503));
    render(<ProjectsPage openPicker={vi.fn()} />);
    await screen.findByText('Servidor fora do ar.');
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    await screen.findByText('PROJETOS (2)');
    await waitFor(() => expect(screen.queryByText('Servidor fora do ar.')).toBeNull());
  });
});
