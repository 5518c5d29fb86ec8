import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import { UPDATE_CHECK_TIMEOUT_MS, UpdateControl } from './updateControl';
import type { UpdateState, UpdateView } from './updateControl';
import { hostUpdater } from './updater';

let host: FakeHost;
let states: UpdateState[];

function newControl(): UpdateControl {
  states = [];
  return new UpdateControl(hostUpdater, (view: UpdateView) => states.push(view.state));
}

const commands = () => host.calls.map((call) => call.command);
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  host = installFakeHost();
});

afterEach(() => {
  host.uninstall();
});

describe('checking for an update', () => {
  it('offers a newer version, asking the host with the time-out', async () => {
    host.updateOffer = '1.0.15';
    const control = newControl();
    await control.check(true);
    expect(states).toEqual(['checking', 'available']);
    expect(control.current).toEqual({ state: 'available', version: '1.0.15', busy: false });
    expect(host.calls).toEqual([{ command: 'update_check', args: { timeout_ms: UPDATE_CHECK_TIMEOUT_MS } }]);
    expect(UPDATE_CHECK_TIMEOUT_MS).toBe(15_000);
  });

  it.each([
    { kind: 'manual', outcome: 'no update', update: null, failure: null, states: ['checking', 'current'] },
    { kind: 'automatic', outcome: 'no update', update: null, failure: null, states: ['idle', 'idle'] },
    { kind: 'automatic', outcome: 'an update', update: '1.0.15', failure: null, states: ['idle', 'available'] },
    {
      kind: 'manual',
      outcome: 'a failure',
      update: null,
      failure: 'No update service gave a usable answer',
      states: ['checking', 'error'],
    },
    {
      kind: 'automatic',
      outcome: 'a failure',
      update: null,
      failure: 'The update check timed out',
      states: ['idle', 'idle'],
    },
  ])(
    '$kind check that finds $outcome goes through $states',
    async ({ kind, update, failure, states: expected }) => {
      host.updateOffer = update;
      if (failure) host.fail('update_check', failure);
      const control = newControl();
      await control.check(kind === 'manual');
      expect(states).toEqual(expected);
      expect(control.current.busy).toBe(false);
    },
  );

  it('is ignored while another check runs', async () => {
    const release = host.hold('update_check');
    const control = newControl();
    const first = control.check(false);
    await control.check(true);
    expect(commands()).toEqual(['update_check']);
    release();
    await first;
    expect(control.current.state).toBe('idle');
  });

  it('closes the previous handle when a new check answers', async () => {
    host.updateOffer = '1.0.15';
    const control = newControl();
    await control.check(false);
    host.updateOffer = null;
    await control.check(true);
    expect(host.calls.filter((call) => call.command === 'update_close')).toEqual([
      { command: 'update_close', args: { rid: 1 } },
    ]);
    expect(control.current).toEqual({ state: 'current', version: null, busy: false });
  });

  it('closes a handle that arrives after the control has gone, and changes nothing', async () => {
    host.updateOffer = '1.0.15';
    const release = host.hold('update_check');
    const control = newControl();
    const checking = control.check(true);
    control.dispose();
    release();
    await checking;
    expect(states).toEqual(['checking']);
    expect(commands()).toEqual(['update_check', 'update_close']);
  });
});

describe('installing', () => {
  async function offered(): Promise<UpdateControl> {
    host.updateOffer = '1.0.15';
    const control = newControl();
    await control.check(false);
    return control;
  }

  it('asks for confirmation, and "Agora não" goes back to the offer', async () => {
    const control = await offered();
    control.askToConfirm();
    expect(control.current.state).toBe('confirm');
    control.postpone();
    expect(control.current.state).toBe('available');
    control.postpone();
    expect(control.current.state).toBe('available');
  });

  it('installs the handle\'s update, then restarts the app', async () => {
    const control = await offered();
    control.askToConfirm();
    void control.install();
    expect(control.current).toMatchObject({ state: 'installing', busy: true });
    await settle();
    expect(host.calls.slice(1)).toEqual([
      { command: 'update_download_and_install', args: { rid: 1 } },
      { command: 'restart_app', args: {} },
    ]);
    expect(control.current.state).toBe('installing');
  });

  it('shows the error and does not restart when the installation fails', async () => {
    const control = await offered();
    host.fail('update_download_and_install', 'The update is signed for another version');
    await control.install();
    expect(control.current).toEqual({ state: 'error', version: '1.0.15', busy: false });
    expect(commands()).not.toContain('restart_app');
  });

  it('shows the error when the restart is refused', async () => {
    const control = await offered();
    host.fail('restart_app', 'Could not restart tevra');
    await control.install();
    expect(control.current.state).toBe('error');
  });

  it('does nothing without an offer or while busy', async () => {
    const control = newControl();
    await control.install();
    expect(commands()).toEqual([]);

    host.updateOffer = '1.0.15';
    await control.check(false);
    const release = host.hold('update_check');
    const checking = control.check(true);
    await control.install();
    expect(commands()).not.toContain('update_download_and_install');
    release();
    await checking;
  });
});

describe('going away', () => {
  it('closes its handle, and a failing close is ignored', async () => {
    host.updateOffer = '1.0.15';
    const control = newControl();
    await control.check(false);
    host.fail('update_close', 'Unknown update');
    control.dispose();
    await settle();
    expect(host.calls.at(-1)).toEqual({ command: 'update_close', args: { rid: 1 } });
  });
});
