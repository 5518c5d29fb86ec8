import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

type Call = { command: string; args: Record<string, unknown> };

/** A host whose answer to each call the test decides; every call is logged when it starts. */
function scriptedHost(answer: (call: Call) => Promise<unknown>) {
  const calls: Call[] = [];
  Object.defineProperty(window, '__TEVRA_IPC__', {
    configurable: true,
    value: {
      invoke: (command: string, args: Record<string, unknown>) => {
        const call = { command, args };
        calls.push(call);
        return answer(call);
      },
    },
  });
  return calls;
}

const permissionIs = (permission: string) => (call: Call) =>
  Promise.resolve(call.command === 'notification_permission' ? permission : null);

const MINUTE = 60_000;
const running = () => ({ startedAt: Date.now() - 5 * MINUTE, plannedMinutes: 25 });

async function loadFocusAlert() {
  return (await import('./focusAlert')).scheduleFocusAlert;
}

beforeEach(() => {
  vi.resetModules();
});

afterEach(() => {
  Reflect.deleteProperty(window, '__TEVRA_IPC__');
});

describe('scheduleFocusAlert', () => {
  it('asks the host for an alert at the end of a running session when notifications are granted', async () => {
    const calls = scriptedHost(permissionIs('granted'));
    const session = running();
    await (await loadFocusAlert())(session);
    expect(calls).toEqual([
      { command: 'notification_permission', args: { ask: false } },
      { command: 'schedule_focus', args: { deadline: session.startedAt + 25 * MINUTE } },
    ]);
  });

  it.each([
    ['notifications are only "default"', permissionIs('default'), running()],
    ['notifications are denied', permissionIs('denied'), running()],
    ['the session is already over', permissionIs('granted'), { startedAt: Date.now() - 30 * MINUTE, plannedMinutes: 25 }],
    ['there is no session', permissionIs('granted'), null],
  ])('cancels any pending alert when %s', async (_case, answer, session) => {
    const calls = scriptedHost(answer);
    await (await loadFocusAlert())(session);
    expect(calls.at(-1)).toEqual({ command: 'schedule_focus', args: { deadline: null } });
  });

  it('reaches the host in call order: a call starts only after the previous one settled', async () => {
    let releaseFirst!: () => void;
    const firstHeld = new Promise<void>((resolve) => (releaseFirst = resolve));
    const calls = scriptedHost(async (call) => {
      if (call.command === 'notification_permission') return 'granted';
      if (call.args.deadline !== null) await firstHeld;
      return null;
    });
    const scheduleFocusAlert = await loadFocusAlert();
    const session = running();
    const first = scheduleFocusAlert(session);
    const second = scheduleFocusAlert(null);
    await vi.waitFor(() => expect(calls).toHaveLength(2));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(calls.map((c) => c.args.deadline)).toEqual([undefined, session.startedAt + 25 * MINUTE]);
    releaseFirst();
    await Promise.all([first, second]);
    expect(calls.at(-1)).toEqual({ command: 'schedule_focus', args: { deadline: null } });
    expect(calls).toHaveLength(3);
  });

  it('raises a failed call to its caller and goes on with the next one', async () => {
    let failures = 1;
    const calls = scriptedHost(async (call) => {
      if (call.command === 'schedule_focus' && failures-- > 0) throw new Error('Invalid deadline');
      return 'granted';
    });
    const scheduleFocusAlert = await loadFocusAlert();
    const first = scheduleFocusAlert(running());
    const second = scheduleFocusAlert(null);
    await expect(first).rejects.toThrow('Invalid deadline');
    await expect(second).resolves.toBeUndefined();
    expect(calls.at(-1)).toEqual({ command: 'schedule_focus', args: { deadline: null } });
  });

  it('still cancels when the permission cannot be read, then raises that failure', async () => {
    const calls = scriptedHost(async (call) => {
      if (call.command === 'notification_permission') throw new Error('Denied');
      return null;
    });
    await expect((await loadFocusAlert())(running())).rejects.toThrow('Denied');
    expect(calls.at(-1)).toEqual({ command: 'schedule_focus', args: { deadline: null } });
  });
});
