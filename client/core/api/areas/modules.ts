import { apiRequest } from '../apiRequest';

/** The optional modules of an account, as the server answers them; the caller checks the types. */
export interface ModulesAnswer {
  modules?: { study?: unknown; projects?: unknown };
}

export const modulesApi = {
  getModules: () => apiRequest<ModulesAnswer>('/modules'),
};
