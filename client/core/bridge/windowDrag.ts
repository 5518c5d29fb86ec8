import { ShellCommand } from './commands';
import { invoke } from './transport';

/** Lets the user move a frameless window: the host follows the pointer until the button is released. */
export async function startWindowDrag(): Promise<void> {
  await invoke(ShellCommand.startDragging);
}
