import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import { openExternal } from './openExternal';

let host: FakeHost;

beforeEach(() => {
  host = installFakeHost();
});

afterEach(() => {
  host.uninstall();
});

describe('openExternal', () => {
  it('hands the normalised HTTPS address to the link opener', async () => {
    await openExternal('HTTPS://Example.com/a b?q=1#x');
    expect(host.calls).toEqual([{ command: 'open_url', args: { url: 'https://example.com/a%20b?q=1#x' } }]);
  });

  it.each([
    ['plain HTTP', 'http://example.com/'],
    ['a user name', 'https://ana@example.com/'],
    ['a user name and password', 'https://ana:segredo@example.com/'],
    ['a script address', 'javascript:alert(1)'],
    ['a file', 'file:///etc/passwd'],
    ['the app\'s own scheme', 'tevra://localhost/#/game'],
    ['a relative address', '/game'],
    ['no address', ''],
  ])('refuses %s before anything is opened', async (_case, address) => {
    await expect(openExternal(address)).rejects.toThrow('Link externo inválido.');
    expect(host.calls).toEqual([]);
  });

  it('raises the link opener\'s refusal', async () => {
    host.fail('open_url', 'Could not open the URL');
    await expect(openExternal('https://example.com/')).rejects.toThrow('Could not open the URL');
  });
});
