import { HostCommand } from './commands';
import { invoke } from './transport';

/** Cancels any desktop alert the host has scheduled for the end of a focus session. */
export async function cancelFocusAlert(): Promise<void> {
  await invoke(HostCommand.scheduleFocus, { deadline: null });
}
