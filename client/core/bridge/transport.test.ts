import { afterEach, describe, expect, it } from 'vitest';
import { invoke } from './transport';

function installHost(invokeImpl: (command: string, args: Record<string, unknown>) => Promise<unknown>) {
  Object.defineProperty(window, '__TEVRA_IPC__', { value: { invoke: invokeImpl }, configurable: true });
}

afterEach(() => {
  Reflect.deleteProperty(window, '__TEVRA_IPC__');
});

describe('invoke', () => {
  it('passes the command and its arguments to the host and answers its value', async () => {
    const seen: unknown[] = [];
    installHost(async (command, args) => {
      seen.push([command, args]);
      return 'stored';
    });
    await expect(invoke('write_session', { value: 'v' })).resolves.toBe('stored');
    expect(seen).toEqual([['write_session', { value: 'v' }]]);
  });

  it.each([
    ['an Error', new Error('Session access denied')],
    ['a plain text', 'Session access denied'],
  ])('rejects with an Error carrying the host\'s text when the host refuses with %s', async (_case, reason) => {
    installHost(() => Promise.reject(reason));
    const failure = invoke('read_session').catch((e: unknown) => e);
    await expect(failure).resolves.toBeInstanceOf(Error);
    await expect(failure).resolves.toHaveProperty('message', 'Session access denied');
  });

  it('says clearly that there is no host in a plain browser', async () => {
    await expect(invoke('read_session')).rejects.toThrow('The tevra desktop host is not available in this window');
  });
});
