import { cleanup, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import type { ComponentType } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ModuleMap } from '../root/modules';
import type { PageEntry, PageOptions } from './pageTable';
import { pageRenderer } from './renderPage';

function Board(props: PageOptions) {
  return <p>quadro {JSON.stringify(props)}</p>;
}

const loaded = (view: ComponentType<PageOptions>) => vi.fn(async () => view);

function show(table: Record<string, PageEntry>, key: string, modules: ModuleMap = null, error = '') {
  const page = pageRenderer(table, modules, error)(key, { compact: false });
  render(<Suspense fallback={<p>Montando a estante…</p>}>{page}</Suspense>);
  return page;
}

beforeEach(() => {
  sessionStorage.clear();
});

afterEach(cleanup);

describe('pageRenderer', () => {
  it('renders nothing for a key the hub does not know', () => {
    expect(show({}, 'game')).toBeNull();
    expect(show({}, 'toString')).toBeNull();
  });

  it('shows a shelf whose page is not built yet as an area on its way', () => {
    show({}, 'wishes');
    expect(screen.getByText('Esta área está a caminho.')).toBeTruthy();
  });

  it('loads a page\'s code on its first render only, and gives it the stage\'s options', async () => {
    const board = { load: loaded(Board) };
    show({ board }, 'board');
    expect(screen.getByText('Montando a estante…')).toBeTruthy();
    expect((await screen.findByText(/^quadro/)).textContent).toBe('quadro {"compact":false}');
    cleanup();
    show({ board }, 'board');
    await screen.findByText(/^quadro/);
    expect(board.load).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['while the module map is unknown', null, '', 'status', 'Verificando a disponibilidade do módulo…'],
    ['when the account lacks the module', { study: false, projects: true }, '', 'alert', 'Estudo está desativado para sua conta.'],
    ['after a failed check', {}, 'Não foi possível verificar os módulos da sua conta.', 'alert', 'Não foi possível verificar os módulos da sua conta.'],
  ] as const)('holds a module\'s page back %s', (_case, modules, error, role, text) => {
    const study = { load: loaded(Board), module: 'study' as const };
    show({ study }, 'study', modules, error);
    expect(screen.getByRole(role).textContent).toBe(text);
    expect(study.load).not.toHaveBeenCalled();
  });

  it('opens a module\'s page when the account has the module', async () => {
    show({ study: { load: loaded(Board), module: 'study' } }, 'study', { study: true, projects: false });
    expect(await screen.findByText(/^quadro/)).toBeTruthy();
  });

  it('shows why a page could not be opened when its code fails after the one reload', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    sessionStorage.setItem('chunk_reload_v1', '1');
    show({ notes: { load: () => Promise.reject(new TypeError('Importing a module script failed.')) } }, 'notes');
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Não foi possível abrir esta página: Importing a module script failed.',
    );
  });
});
