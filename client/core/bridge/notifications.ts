import { ShellCommand } from './commands';
import { reportNativeError } from './nativeError';
import { invoke } from './transport';

export type NotificationPermission = 'granted' | 'denied' | 'default';

const GRANTED: NotificationPermission = 'granted';
const DEFAULT: NotificationPermission = 'default';

function asPermission(answer: unknown): NotificationPermission {
  return answer === 'granted' || answer === 'denied' ? answer : DEFAULT;
}

/**
 * Whether desktop notifications may be sent. Only with `ask` is the service asked to grant them;
 * otherwise anything short of a grant reads as "default".
 */
export async function notificationPermission(ask = false): Promise<NotificationPermission> {
  const current = asPermission(await invoke(ShellCommand.notificationPermission, { ask: false }));
  if (current === GRANTED) return GRANTED;
  if (!ask) return DEFAULT;
  return asPermission(await invoke(ShellCommand.notificationPermission, { ask: true }));
}

/** Sends a desktop notification when notifications are granted; does nothing otherwise. */
export async function notify(title: string, body: string): Promise<void> {
  if ((await notificationPermission()) !== GRANTED) return;
  await invoke(ShellCommand.notify, { title, body });
}

/** `notify` for callers that do not wait: a failure goes to the native error channel. */
export function notifyInBackground(title: string, body: string): void {
  notify(title, body).catch(reportNativeError);
}
