import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import { notificationPermission, notify, notifyInBackground } from './notifications';

let host: FakeHost;

beforeEach(() => {
  host = installFakeHost();
});

afterEach(() => {
  host.uninstall();
});

describe('notificationPermission', () => {
  it.each([
    { current: 'granted', ask: false, expected: 'granted', requests: 0 },
    { current: 'granted', ask: true, expected: 'granted', requests: 0 },
    { current: 'denied', ask: false, expected: 'default', requests: 0 },
    { current: 'default', ask: false, expected: 'default', requests: 0 },
    { current: 'denied', ask: true, expected: 'granted', requests: 1 },
    { current: 'something else', ask: false, expected: 'default', requests: 0 },
  ])('with the service saying $current and ask $ask answers $expected', async ({ current, ask, expected, requests }) => {
    host.permission = current;
    host.permissionOnRequest = 'granted';
    await expect(notificationPermission(ask)).resolves.toBe(expected);
    expect(host.calls.filter((c) => c.args.ask === true)).toHaveLength(requests);
  });

  it('answers the service\'s reply to the request when asking', async () => {
    host.permission = 'default';
    host.permissionOnRequest = 'denied';
    await expect(notificationPermission(true)).resolves.toBe('denied');
  });
});

describe('notify', () => {
  it('sends the notification only when notifications are granted', async () => {
    host.permission = 'default';
    await notify('tevra', 'Meta concluída.');
    expect(host.calls.map((c) => c.command)).toEqual(['notification_permission']);
    host.permission = 'granted';
    await notify('tevra', 'Meta concluída.');
    expect(host.calls.at(-1)).toEqual({ command: 'notify', args: { title: 'tevra', body: 'Meta concluída.' } });
  });

  it('in the background, passes a failure to the native error channel', async () => {
    host.permission = 'granted';
    host.fail('notify', 'Could not send the notification');
    const reported: string[] = [];
    const onError = (event: Event) => reported.push((event as CustomEvent<string>).detail);
    window.addEventListener('native:error', onError);
    notifyInBackground('tevra', 'Meta concluída.');
    await expect.poll(() => reported).toEqual(['Could not send the notification']);
    window.removeEventListener('native:error', onError);
  });
});
