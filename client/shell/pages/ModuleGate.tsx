import type { ReactNode } from 'react';
import { moduleGateState } from '../root/modules';
import type { ModuleMap, ModuleName } from '../root/modules';

interface ModuleGateProps {
  module: ModuleName;
  modules: ModuleMap;
  modulesError: string;
  children: ReactNode;
}

/** Shows a module's page only when the account has the module. */
export function ModuleGate({ module, modules, modulesError, children }: ModuleGateProps) {
  const gate = moduleGateState(module, modules, modulesError);
  if (gate.kind === 'checking') {
    return (
      <p className="cell-loading" role="status">
        Verificando a disponibilidade do módulo…
      </p>
    );
  }
  if (gate.kind === 'blocked') {
    return (
      <p className="cell-empty" role="alert">
        {gate.message}
      </p>
    );
  }
  return children;
}
