import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';

type SessionModule = typeof import('./session');

const anaResponse = { token: 't-ana', user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' };
const biaResponse = { token: 't-bia', user_id: 'u-bia', email: 'bia@example.com', name: 'Bia' };
const anaRecord = { token: 't-ana', user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' } };

/** Keys of one account's data, and keys that are not; the first ones must go on an account change. */
const accountKeys = [
  'sistema_cache_v1:u-ana:board',
  'sistema_cache_v1:u-ana:game',
  'qv:lesson-audio:42',
  'qv:tutor:7',
  'qv:profile-job:u-ana',
  'arquiteto_chat_v1',
  'arquiteto_thread',
  'study_quiz_rascunho_v1',
  'study_active_seconds',
  'estudo-ultima-trilha',
  'cacada_ativa_v1',
];
const deviceKeys = ['qv:theme-v1', 'qv:tesseract-accent-v1', 'arquiteto_layout', 'onboarding_done_v1:u-ana'];

function fillStorage() {
  for (const key of [...accountKeys, ...deviceKeys]) localStorage.setItem(key, 'x');
}

function remainingKeys(): string[] {
  return Object.keys(localStorage).sort();
}

let host: FakeHost;

/** Prefixes the app's areas register for the keys of `accountKeys`. */
const registeredPrefixes = ['qv:lesson-audio:', 'qv:tutor:', 'qv:profile-job:', 'arquiteto_chat', 'arquiteto_thread', 'study_', 'estudo-', 'cacada_ativa'];

/** Loads the session module afresh, as a new window would, named `windowName`, with the areas' account data registered. */
async function loadSession(windowName = ''): Promise<SessionModule> {
  window.name = windowName;
  const { registerAccountData } = await import('../storage/accountData');
  registerAccountData(registeredPrefixes);
  return import('./session');
}

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  sessionStorage.clear();
  host = installFakeHost();
});

afterEach(() => {
  host.uninstall();
  window.name = '';
});

describe('signing in', () => {
  it('stores the session in the vault and names the account in "notes_user"', async () => {
    const session = await loadSession();
    const record = await session.saveSignIn(anaResponse);
    expect(record).toEqual(anaRecord);
    expect(JSON.parse(host.vault!)).toEqual(anaRecord);
    expect(JSON.parse(localStorage.getItem('notes_user')!)).toEqual(anaRecord.user);
    expect(session.sessionToken()).toBe('t-ana');
    expect(session.sessionUserId()).toBe('u-ana');
  });

  it('purges the other account\'s data when a different account signs in', async () => {
    localStorage.setItem('notes_user', JSON.stringify({ user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' }));
    fillStorage();
    const session = await loadSession();
    await session.saveSignIn(biaResponse);
    expect(remainingKeys()).toEqual([...deviceKeys, 'notes_user'].sort());
    expect(JSON.parse(localStorage.getItem('notes_user')!).user_id).toBe('u-bia');
  });

  it('keeps the account data when the same account signs in again', async () => {
    localStorage.setItem('notes_user', JSON.stringify(anaRecord.user));
    fillStorage();
    const session = await loadSession();
    await session.saveSignIn(anaResponse);
    expect(remainingKeys()).toEqual([...accountKeys, ...deviceKeys, 'notes_user'].sort());
  });

  it('treats an unreadable "notes_user" as no account and keeps the data', async () => {
    localStorage.setItem('notes_user', '{not json');
    fillStorage();
    const session = await loadSession();
    await session.saveSignIn(biaResponse);
    expect(remainingKeys()).toEqual([...accountKeys, ...deviceKeys, 'notes_user'].sort());
  });

  it('is cancelled by a sign-out while the vault write runs, and the vault ends empty', async () => {
    const session = await loadSession();
    const release = host.hold('write_session');
    const signIn = session.saveSignIn(anaResponse);
    const signOut = session.signOut();
    release();
    await expect(signIn).rejects.toThrow('O login foi cancelado.');
    await signOut;
    expect(host.vault).toBeNull();
    expect(session.currentSession()).toBeNull();
    expect(localStorage.getItem('notes_user')).toBeNull();
  });

  it('raises the host\'s text when the vault refuses, and stays signed out', async () => {
    const session = await loadSession();
    host.fail('write_session', 'Could not save session');
    await expect(session.saveSignIn(anaResponse)).rejects.toThrow('Could not save session');
    expect(session.currentSession()).toBeNull();
    expect(localStorage.getItem('notes_user')).toBeNull();
  });

  it('refuses an answer without a token', async () => {
    const session = await loadSession();
    await expect(session.saveSignIn({ ...anaResponse, token: '' })).rejects.toThrow(
      'Sessão inválida. Entre novamente.',
    );
    expect(host.calls).toEqual([]);
  });
});

describe('restoring', () => {
  it('brings back the vault\'s session and removes the obsolete token key', async () => {
    host.vault = JSON.stringify(anaRecord);
    localStorage.setItem('notes_token', 'old');
    const session = await loadSession();
    await expect(session.restoreSession()).resolves.toEqual(anaRecord);
    expect(session.sessionToken()).toBe('t-ana');
    expect(localStorage.getItem('notes_token')).toBeNull();
    expect(JSON.parse(localStorage.getItem('notes_user')!)).toEqual(anaRecord.user);
  });

  it('with an empty vault, purges the account data and forgets "notes_user"', async () => {
    localStorage.setItem('notes_user', JSON.stringify(anaRecord.user));
    fillStorage();
    const session = await loadSession();
    await expect(session.restoreSession()).resolves.toBeNull();
    expect(remainingKeys()).toEqual([...deviceKeys].sort());
  });

  it('purges the data of the account "notes_user" names when the vault holds another', async () => {
    host.vault = JSON.stringify(anaRecord);
    localStorage.setItem('notes_user', JSON.stringify({ user_id: 'u-bia', email: 'bia@example.com', name: 'Bia' }));
    fillStorage();
    const session = await loadSession();
    await session.restoreSession();
    expect(remainingKeys()).toEqual([...deviceKeys, 'notes_user'].sort());
  });

  it('raises "Sessão inválida" for a stored value that is not a session', async () => {
    host.vault = JSON.stringify({ token: 't', user: {} });
    const session = await loadSession();
    await expect(session.restoreSession()).rejects.toThrow('Sessão inválida. Entre novamente.');
  });
});

describe('signing out', () => {
  it('empties the vault and the account data', async () => {
    const session = await loadSession();
    await session.saveSignIn(anaResponse);
    fillStorage();
    localStorage.setItem('notes_token', 'old');
    await session.signOut();
    expect(host.vault).toBeNull();
    expect(remainingKeys()).toEqual([...deviceKeys].sort());
    expect(session.currentSession()).toBeNull();
  });

  it('drops the session at once even when the vault removal fails, and raises its error', async () => {
    const session = await loadSession();
    await session.saveSignIn(anaResponse);
    host.fail('delete_session', 'Could not remove session');
    const signOut = session.signOut();
    expect(session.currentSession()).toBeNull();
    await expect(signOut).rejects.toThrow('Could not remove session');
  });
});

describe('in a support window', () => {
  const supportRecord = {
    ...anaRecord,
    support: { id: 's1', expires_at: '2030-01-01T00:00:00Z', writable: false },
  };

  it('refuses to sign in', async () => {
    const session = await loadSession('tevra-support:n1');
    await expect(session.saveSignIn(biaResponse)).rejects.toThrow(
      'Encerre a janela de suporte para entrar em outra conta.',
    );
    expect(host.calls).toEqual([]);
  });

  it('keeps its session in session storage and never touches the vault or the device data', async () => {
    localStorage.setItem('notes_user', JSON.stringify({ user_id: 'u-bia', email: 'b@x', name: 'Bia' }));
    fillStorage();
    const session = await loadSession('tevra-support:n1');
    session.storeSupportSession(supportRecord);
    await expect(session.restoreSession()).resolves.toEqual(supportRecord);
    expect(session.sessionUserId()).toBe('u-ana');
    await session.signOut();
    expect(sessionStorage.getItem('qv:support-session')).toBeNull();
    expect(session.currentSession()).toBeNull();
    expect(host.calls).toEqual([]);
    expect(remainingKeys()).toEqual([...accountKeys, ...deviceKeys, 'notes_user'].sort());
  });

  it('reads an invalid support session as none', async () => {
    sessionStorage.setItem('qv:support-session', '{"token":""}');
    const session = await loadSession('tevra-support:n1');
    expect(session.currentSession()).toBeNull();
  });

  it('is the only kind of window that may store a support session', async () => {
    const session = await loadSession();
    expect(() => session.storeSupportSession(supportRecord)).toThrow('Abra uma janela de suporte.');
  });
});
