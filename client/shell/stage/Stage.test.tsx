import { act, cleanup, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Auth } from '../../core/auth/AuthContext';
import { AuthContext } from '../../core/auth/AuthContext';
import type { RenderPage } from '../pages/renderPage';
import { Stage } from './Stage';

const signedIn: Auth = {
  token: 't-ana',
  user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' },
  isAuthenticated: true,
  isNewSignup: false,
  login: vi.fn(),
  signup: vi.fn(),
  logout: vi.fn(),
  ackNewSignup: vi.fn(),
};

let mounts: string[] = [];

function Page({ name }: { name: string }) {
  useEffect(() => {
    mounts.push(name);
  }, [name]);
  return <p>página {name}</p>;
}

const renderPage: RenderPage = (key) => <Page name={key} />;

async function showStage(hash: string, modules = { study: true, projects: true }) {
  window.location.hash = hash;
  render(
    <AuthContext.Provider value={signedIn}>
      <Stage renderPage={renderPage} modules={modules} modulesError="" adminAccess={false} home={() => <p>Núcleo</p>} overlay={null} />
    </AuthContext.Provider>,
  );
  await act(async () => {});
}

async function goTo(hash: string) {
  await act(async () => {
    window.location.hash = hash;
    window.dispatchEvent(new HashChangeEvent('hashchange'));
  });
}

beforeEach(() => {
  mounts = [];
  localStorage.clear();
  vi.stubGlobal('fetch', vi.fn().mockResolvedValue(new Response('[]')));
});

afterEach(() => {
  cleanup();
  window.location.hash = '';
});

describe('the stage', () => {
  it('keeps one study page across the study shelves, and starts a new page on another shelf', async () => {
    await showStage('#/study');
    await goTo('#/study/revisao');
    expect(mounts).toEqual(['study']);
    await goTo('#/board');
    await goTo('#/projects');
    expect(mounts).toEqual(['study', 'board', 'projects']);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Projetos');
  });

  it('announces where the user arrived and titles the window', async () => {
    await showStage('#/board');
    expect(document.querySelector('.stage-live')?.textContent).toBe('Você está em Trabalho: Quadro (1 de 2)');
    expect(document.title).toBe('Trabalho: Quadro (1 de 2): tevra');
  });

  it('turns a blocked shelf into a toast and the Núcleo', async () => {
    await showStage('#/projects', { study: true, projects: false });
    const announced = screen.getAllByRole('status').map((status) => status.textContent);
    expect(announced).toContain('Projetos não está disponível para a sua conta.');
    expect(window.location.hash).toBe('#/game');
  });

  it('closes a corridor without shelves at its mouth', async () => {
    await showStage('#/game', { study: false, projects: true });
    const mouth = screen.getByRole('button', { name: /^Estudo.*, à esquerda$/ }) as HTMLButtonElement;
    expect(mouth.disabled).toBe(true);
    expect(mouth.textContent).toContain('Fechado nesta conta');
  });
});
