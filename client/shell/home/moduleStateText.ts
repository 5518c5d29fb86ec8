import { moduleGateState } from '../root/modules';
import type { ModuleMap, ModuleName } from '../root/modules';

const MODULE_STATE_TEXT = { checking: 'verificando…', blocked: 'desativado', open: 'disponível', onItsWay: 'a caminho' } as const;

/**
 * How the Núcleo states a module: as the account's switch says, except that a module none of whose
 * pages is in this version is on its way, never "disponível".
 */
export function moduleStateText(
  module: ModuleName,
  modules: ModuleMap,
  modulesError: string,
  withPages: ReadonlySet<ModuleName>,
): string {
  const state = moduleGateState(module, modules, modulesError).kind;
  return state === 'open' && !withPages.has(module) ? MODULE_STATE_TEXT.onItsWay : MODULE_STATE_TEXT[state];
}
