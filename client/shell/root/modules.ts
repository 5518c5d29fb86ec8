/** The optional modules an account may have. */
export type ModuleName = 'study' | 'projects';

export const MODULE_LABELS: Record<ModuleName, string> = { study: 'Estudo', projects: 'Projetos' };

/** null while unknown; both switches once known; empty after a failed check. */
export type ModuleMap = Partial<Record<ModuleName, boolean>> | null;

export const MODULES_CHECK_FAILED_MESSAGE =
  'Não foi possível verificar os módulos da sua conta. Estudo e Projetos permanecem indisponíveis; tente novamente ao recarregar.';

/** The switches of the server's answer, or null when either is missing or not a boolean. */
export function readModuleSwitches(answer: unknown): Record<ModuleName, boolean> | null {
  const modules = (answer as { modules?: { study?: unknown; projects?: unknown } } | null)?.modules;
  if (typeof modules?.study !== 'boolean' || typeof modules.projects !== 'boolean') return null;
  return { study: modules.study, projects: modules.projects };
}

export type ModuleGateState = { kind: 'checking' } | { kind: 'blocked'; message: string } | { kind: 'open' };

/** Whether a page of `module` may open now, and what to say when it may not. */
export function moduleGateState(module: ModuleName, modules: ModuleMap, modulesError: string): ModuleGateState {
  if (modules === null) return { kind: 'checking' };
  if (modules[module] === true) return { kind: 'open' };
  return { kind: 'blocked', message: modulesError || `${MODULE_LABELS[module]} está desativado para sua conta.` };
}
