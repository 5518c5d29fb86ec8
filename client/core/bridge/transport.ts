import type { BridgeCommandName } from './commands';

/** Raised when the page runs outside the desktop host, for example in a plain browser. */
export const NO_HOST_MESSAGE = 'The tevra desktop host is not available in this window';

function asError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  return new Error(typeof reason === 'string' ? reason : String(reason));
}

/**
 * The one way to the host: runs a host command with its arguments and answers its JSON value.
 * A refusal rejects with an Error whose message is the host's own text.
 */
export async function invoke(command: BridgeCommandName, args: Record<string, unknown> = {}): Promise<unknown> {
  const host = window.__TEVRA_IPC__;
  if (!host) throw new Error(NO_HOST_MESSAGE);
  try {
    return await host.invoke(command, args);
  } catch (reason) {
    throw asError(reason);
  }
}
