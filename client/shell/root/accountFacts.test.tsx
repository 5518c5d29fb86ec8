import { act, cleanup, render, renderHook, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pageRenderer } from '../pages/renderPage';
import { useAdminAccess } from './useAdminAccess';
import { useModuleMap } from './useModuleMap';

const MODULES_ERROR =
  'Não foi possível verificar os módulos da sua conta. Estudo e Projetos permanecem indisponíveis; tente novamente ao recarregar.';

/** A server whose answers the test sends by hand, in any order, per request path. */
function handServer() {
  const pending: { url: string; respond: (status: number, body: unknown) => Promise<void> }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(
      (url: string) =>
        new Promise<Response>((resolve) => {
          pending.push({
            url,
            respond: async (status, body) => {
              await act(async () => resolve(new Response(JSON.stringify(body), { status })));
            },
          });
        }),
    ),
  );
  return pending;
}

afterEach(cleanup);

describe('useModuleMap', () => {
  let server: ReturnType<typeof handServer>;

  beforeEach(() => {
    server = handServer();
  });

  it('is unknown and asks nothing while signed out', () => {
    const { result } = renderHook(() => useModuleMap(null));
    expect(result.current).toEqual({ modules: null, modulesError: '' });
    expect(server).toEqual([]);
  });

  it('asks the server once the account is known, and keeps its answer', async () => {
    const { result } = renderHook(() => useModuleMap('u-ana'));
    expect(result.current.modules).toBeNull();
    expect(server.map((request) => request.url)).toEqual(['http://127.0.0.1:8420/api/v1/modules']);
    await server[0]!.respond(200, { modules: { study: true, projects: false } });
    expect(result.current).toEqual({ modules: { study: true, projects: false }, modulesError: '' });
  });

  it.each([
    ['a switch given as text', 200, { modules: { study: 'true', projects: true } }],
    ['a server error', 500, { detail: 'boom' }],
    ['no switches at all', 200, {}],
  ])('after %s, blocks both modules with the error text', async (_case, status, body) => {
    const { result } = renderHook(() => useModuleMap('u-ana'));
    await server[0]!.respond(status, body);
    expect(result.current).toEqual({ modules: {}, modulesError: MODULES_ERROR });
    const render_ = pageRenderer(
      { study: { load: vi.fn(), module: 'study' }, projects: { load: vi.fn(), module: 'projects' } },
      result.current.modules,
      result.current.modulesError,
    );
    render(
      <>
        {render_('study', {})}
        {render_('projects', {})}
      </>,
    );
    expect(screen.getAllByRole('alert').map((alert) => alert.textContent)).toEqual([MODULES_ERROR, MODULES_ERROR]);
  });

  it('on another account, is unknown at once and drops the late answer for the previous one', async () => {
    const { result, rerender } = renderHook(({ account }) => useModuleMap(account), {
      initialProps: { account: 'u-ana' as string | null },
    });
    rerender({ account: 'u-bia' });
    expect(result.current.modules).toBeNull();
    await server[1]!.respond(200, { modules: { study: true, projects: true } });
    await server[0]!.respond(200, { modules: { study: false, projects: false } });
    expect(result.current.modules).toEqual({ study: true, projects: true });
    rerender({ account: null });
    expect(result.current).toEqual({ modules: null, modulesError: '' });
  });
});

describe('useAdminAccess', () => {
  let server: ReturnType<typeof handServer>;

  beforeEach(() => {
    server = handServer();
  });

  it.each([
    ['a non-empty list of capabilities', 200, { capabilities: ['support'] }, true],
    ['an empty list', 200, { capabilities: [] }, false],
    ['capabilities that are not a list', 200, { capabilities: 'all' }, false],
    ['a refusal', 403, { detail: 'Acesso negado' }, false],
  ])('after %s is %s', async (_case, status, body, access) => {
    const { result } = renderHook(() => useAdminAccess('u-ana'));
    expect(server[0]!.url).toBe('http://127.0.0.1:8420/api/v1/admin/access');
    await server[0]!.respond(status, body);
    expect(result.current).toBe(access);
  });

  it('drops an answer that arrives after a newer probe started, and is false when signed out', async () => {
    const { result, rerender } = renderHook(({ account }) => useAdminAccess(account), {
      initialProps: { account: 'u-staff' as string | null },
    });
    rerender({ account: 'u-ana' });
    await server[1]!.respond(200, { capabilities: [] });
    await server[0]!.respond(200, { capabilities: ['support'] });
    expect(result.current).toBe(false);
    rerender({ account: null });
    expect(result.current).toBe(false);
    expect(server).toHaveLength(2);
  });
});
