import { api } from '../../core/api/api';
import { useAccountFact } from './useAccountFact';

const ACCESS_SUB_PATH = 'access';

async function probeAdminAccess(): Promise<boolean> {
  try {
    const answer = await api.admin<{ capabilities?: unknown }>('GET', ACCESS_SUB_PATH);
    const capabilities = answer?.capabilities;
    return Array.isArray(capabilities) && capabilities.length > 0;
  } catch {
    return false;
  }
}

/** Whether the signed-in account may open the administration console; false until proven. */
export function useAdminAccess(account: string | null): boolean {
  return useAccountFact(account, false, probeAdminAccess);
}
