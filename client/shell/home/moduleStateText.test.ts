import { describe, expect, it } from 'vitest';
import { modulesWithPages } from '../pages/pageTable';
import type { ModuleMap } from '../root/modules';
import { moduleStateText } from './moduleStateText';

const page = async () => () => null;

describe('what the Núcleo says of a module', () => {
  const onlyStudyBuilt = modulesWithPages({ board: { load: page }, study: { load: page, module: 'study' } });

  it.each<[string, 'study' | 'projects', ModuleMap, string]>([
    ['an open module with a page', 'study', { study: true, projects: true }, 'disponível'],
    ['an open module without any page', 'projects', { study: true, projects: true }, 'a caminho'],
    ['a module switched off, page or not', 'projects', { study: true, projects: false }, 'desativado'],
    ['a module while the switches are read', 'study', null, 'verificando…'],
    ['a module after a failed check', 'study', {}, 'desativado'],
  ])('%s', (_case, module, modules, said) => {
    expect(moduleStateText(module, modules, '', onlyStudyBuilt)).toBe(said);
  });

  it('counts a module as built only through a page that belongs to it', () => {
    expect([...onlyStudyBuilt]).toEqual(['study']);
    expect(modulesWithPages({ board: { load: page }, notes: { load: page } }).size).toBe(0);
  });
});
