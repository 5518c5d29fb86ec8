import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const supportSession = JSON.stringify({ token: 't', user: { user_id: 'u-customer', email: 'c@x', name: 'C' } });

async function loadAs(windowName: string) {
  window.name = windowName;
  const { AppStorage } = await import('./appStorage');
  const { storageUserId } = await import('./accountData');
  return { AppStorage, storageUserId };
}

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  sessionStorage.clear();
});

afterEach(() => {
  window.name = '';
});

describe('AppStorage', () => {
  it('keeps settings in local storage in the main window', async () => {
    const { AppStorage } = await loadAs('');
    AppStorage.setItem('qv:theme-v1', 'calmo');
    expect(localStorage.getItem('qv:theme-v1')).toBe('calmo');
    expect(sessionStorage.length).toBe(0);
    expect(AppStorage.key(0)).toBe('qv:theme-v1');
    expect(AppStorage.length).toBe(1);
    AppStorage.removeItem('qv:theme-v1');
    expect(localStorage.length).toBe(0);
  });

  it('keeps a support window\'s settings in its session storage, away from the customer\'s device data', async () => {
    localStorage.setItem('qv:theme-v1', 'contraste');
    const { AppStorage } = await loadAs('tevra-support:n1');
    expect(AppStorage.getItem('qv:theme-v1')).toBeNull();
    AppStorage.setItem('qv:theme-v1', 'calmo');
    expect(sessionStorage.getItem('qv:theme-v1')).toBe('calmo');
    expect(localStorage.getItem('qv:theme-v1')).toBe('contraste');
  });
});

describe('storageUserId', () => {
  it.each([
    ['a signed-in user', JSON.stringify({ user_id: 'u-ana', email: 'a@x', name: 'Ana' }), 'u-ana'],
    ['nothing', null, null],
    ['text that is not JSON', '{', null],
    ['a user without an id', JSON.stringify({ email: 'a@x' }), null],
  ])('in the main window, with "notes_user" holding %s, is %j', async (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem('notes_user', stored);
    const { storageUserId } = await loadAs('');
    expect(storageUserId()).toBe(expected);
  });

  it('in a support window is the customer of the support session, not the device\'s account', async () => {
    localStorage.setItem('notes_user', JSON.stringify({ user_id: 'u-staff', email: 's@x', name: 'S' }));
    sessionStorage.setItem('qv:support-session', supportSession);
    const { storageUserId } = await loadAs('tevra-support:n1');
    expect(storageUserId()).toBe('u-customer');
  });
});
