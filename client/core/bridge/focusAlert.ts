import { HostCommand } from './commands';
import { notificationPermission } from './notifications';
import { invoke } from './transport';

/** What the alert needs to know of a running focus session. */
export interface FocusAlertSession {
  /** Epoch ms of the start. */
  startedAt: number;
  plannedMinutes: number;
}

const MS_PER_MINUTE = 60_000;

/** The previous call, settled either way; each call starts only once it has. */
let chain: Promise<unknown> = Promise.resolve();

function deadlineOf(session: FocusAlertSession | null): number | null {
  return session ? session.startedAt + session.plannedMinutes * MS_PER_MINUTE : null;
}

/**
 * Sends the deadline when it lies ahead and notifications are granted; otherwise cancels any
 * pending alert. A permission query that fails still cancels, then raises its error.
 */
async function scheduleStep(session: FocusAlertSession | null): Promise<void> {
  const deadline = deadlineOf(session);
  let granted = false;
  let permissionFailure: unknown = null;
  if (deadline !== null && deadline > Date.now()) {
    try {
      granted = (await notificationPermission()) === 'granted';
    } catch (failure) {
      permissionFailure = failure;
    }
  }
  await invoke(HostCommand.scheduleFocus, { deadline: granted ? deadline : null });
  if (permissionFailure !== null) throw permissionFailure;
}

/**
 * Asks the host for a desktop alert at the end of `session`, or cancels it for none. Calls reach
 * the host in call order, so the last one always wins; a failed call does not stop later ones.
 */
export function scheduleFocusAlert(session: FocusAlertSession | null): Promise<void> {
  const step = chain.then(() => scheduleStep(session));
  chain = step.catch(() => undefined);
  return step;
}
