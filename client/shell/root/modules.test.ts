import { describe, expect, it } from 'vitest';
import { moduleGateState, readModuleSwitches } from './modules';

const ERROR =
  'Não foi possível verificar os módulos da sua conta. Estudo e Projetos permanecem indisponíveis; tente novamente ao recarregar.';

describe('readModuleSwitches', () => {
  it.each([
    [{ modules: { study: true, projects: false } }, { study: true, projects: false }],
    [{ modules: { study: false, projects: true, extra: 1 } }, { study: false, projects: true }],
    [{ modules: { study: 'true', projects: true } }, null],
    [{ modules: { study: true, projects: 1 } }, null],
    [{ modules: { study: true } }, null],
    [{ modules: null }, null],
    [{}, null],
    [null, null],
  ])('reads %j as %j', (answer, switches) => {
    expect(readModuleSwitches(answer)).toEqual(switches);
  });
});

describe('moduleGateState', () => {
  it.each([
    ['study', null, '', { kind: 'checking' }],
    ['study', { study: true, projects: false }, '', { kind: 'open' }],
    ['projects', { study: true, projects: false }, '', { kind: 'blocked', message: 'Projetos está desativado para sua conta.' }],
    ['study', { study: false, projects: true }, '', { kind: 'blocked', message: 'Estudo está desativado para sua conta.' }],
    ['study', {}, ERROR, { kind: 'blocked', message: ERROR }],
  ] as const)('%s with the map %j and error %j is %j', (module, modules, error, state) => {
    expect(moduleGateState(module, modules, error)).toEqual(state);
  });
});
