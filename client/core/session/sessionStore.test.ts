import { describe, expect, it } from 'vitest';
import type { SessionRecord } from './sessionRecord';
import { SessionStore } from './sessionStore';
import type { SessionBackend } from './sessionStore';

const ana: SessionRecord = { token: 't-ana', user: { user_id: 'u-ana', email: 'ana@example.com', name: 'Ana' } };
const bia: SessionRecord = { token: 't-bia', user: { user_id: 'u-bia', email: 'bia@example.com', name: 'Bia' } };

/** A backend whose every call waits until the test settles it, and which logs calls as they start. */
function manualBackend() {
  const started: string[] = [];
  const pending: { name: string; resolve: (value?: unknown) => void; reject: (e: Error) => void }[] = [];
  const call = (name: string) =>
    new Promise<never>((resolve, reject) => {
      started.push(name);
      pending.push({ name, resolve: resolve as (value?: unknown) => void, reject });
    });
  const backend: SessionBackend = {
    read: () => call('read'),
    write: (record) => call(`write ${record.user.user_id}`),
    remove: () => call('remove'),
  };
  const next = () => {
    const op = pending.shift();
    if (!op) throw new Error('no backend call is running');
    return op;
  };
  const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
  return { backend, started, next, flush };
}

describe('SessionStore', () => {
  it('runs backend calls one at a time, in call order', async () => {
    const { backend, started, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    void store.save(ana);
    void store.clear();
    void store.save(bia);
    await flush();
    expect(started).toEqual(['write u-ana']);
    next().resolve();
    await flush();
    expect(started).toEqual(['write u-ana', 'remove']);
    next().resolve();
    await flush();
    expect(started).toEqual(['write u-ana', 'remove', 'write u-bia']);
  });

  it('keeps going after a failed call, and the failure reaches its caller', async () => {
    const { backend, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    const save = store.save(ana);
    const cleared = store.clear();
    await flush();
    next().reject(new Error('Could not save session'));
    await expect(save).rejects.toThrow('Could not save session');
    await flush();
    next().resolve();
    await expect(cleared).resolves.toBeUndefined();
  });

  it('answers null to a save that a clear overtook, and keeps no record', async () => {
    const { backend, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    const save = store.save(ana);
    void store.clear();
    expect(store.get()).toBeNull();
    await flush();
    next().resolve();
    await expect(save).resolves.toBeNull();
    expect(store.get()).toBeNull();
  });

  it('answers null to a save that a later save overtook, and keeps the later record', async () => {
    const { backend, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    const first = store.save(ana);
    const second = store.save(bia);
    await flush();
    next().resolve();
    await expect(first).resolves.toBeNull();
    await flush();
    next().resolve();
    await expect(second).resolves.toEqual(bia);
    expect(store.get()).toEqual(bia);
  });

  it('does not let a restore overtaken by a save bring back the old record', async () => {
    const { backend, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    const restore = store.restore();
    const save = store.save(bia);
    await flush();
    next().resolve(ana);
    await expect(restore).resolves.toBeNull();
    expect(store.get()).toBeNull();
    await flush();
    next().resolve();
    await expect(save).resolves.toEqual(bia);
    expect(store.get()).toEqual(bia);
  });

  it('makes a restored record current when nothing overtook it', async () => {
    const { backend, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    const restore = store.restore();
    await flush();
    next().resolve(ana);
    await expect(restore).resolves.toEqual(ana);
    expect(store.get()).toEqual(ana);
  });

  it('raises the error of a failing read', async () => {
    const { backend, next, flush } = manualBackend();
    const store = new SessionStore(backend);
    const restore = store.restore();
    await flush();
    next().reject(new Error('Could not restore session'));
    await expect(restore).rejects.toThrow('Could not restore session');
  });
});
