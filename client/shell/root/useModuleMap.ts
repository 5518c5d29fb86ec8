import { api } from '../../core/api/api';
import { MODULES_CHECK_FAILED_MESSAGE, readModuleSwitches } from './modules';
import type { ModuleMap } from './modules';
import { useAccountFact } from './useAccountFact';

export interface ModuleCheck {
  modules: ModuleMap;
  /** Empty unless the check failed. */
  modulesError: string;
}

const UNKNOWN: ModuleCheck = { modules: null, modulesError: '' };
const FAILED: ModuleCheck = { modules: {}, modulesError: MODULES_CHECK_FAILED_MESSAGE };

async function checkModules(): Promise<ModuleCheck> {
  try {
    const switches = readModuleSwitches(await api.getModules());
    return switches ? { modules: switches, modulesError: '' } : FAILED;
  } catch {
    return FAILED;
  }
}

/** Which optional modules the signed-in account has; asked once per account. */
export function useModuleMap(account: string | null): ModuleCheck {
  return useAccountFact(account, UNKNOWN, checkModules);
}
