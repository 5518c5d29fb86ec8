import { beforeEach, describe, expect, it, vi } from 'vitest';

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
});

describe('the account data of every area', () => {
  it('is purged once registered at start-up, while settings of the device stay', async () => {
    const accountKeys = [
      'sistema_cache_v1:u-ana:board',
      'arquiteto_sessions_v1',
      'arquiteto_active_v1',
      'arquiteto_chat_v1',
      'arquiteto_chat_v1:geral:u-ana',
      'arquiteto_thread_v1',
      'arquiteto_hunt_kickoff_v1',
      'cacada_ativa_v1',
      'qv:lesson-audio:42',
      'qv:tutor:7',
      'qv:profile-job:u-ana',
      'study_quiz_rascunho_v1',
      'study_active_seconds',
      'estudo-ultima-trilha',
    ];
    const deviceKeys = ['qv:theme-v1', 'qv:tesseract-accent-v1', 'arquiteto_voice_v1', 'arquiteto_voice_rate_v1', 'cacada_sort_v1', 'notes_user'];
    for (const key of [...accountKeys, ...deviceKeys]) localStorage.setItem(key, 'x');
    const { registerAccountDataOfAreas } = await import('./accountData');
    const { purgeAccountData } = await import('../core/storage/accountData');
    registerAccountDataOfAreas();
    purgeAccountData();
    expect(Object.keys(localStorage).sort()).toEqual([...deviceKeys].sort());
  });
});
