import { HostCommand, ShellCommand } from '../bridge/commands';
import { invoke } from '../bridge/transport';

/** An update the host found and holds open under `rid` until it is closed. */
export interface UpdateHandle {
  rid: number;
  version: string;
  currentVersion: string;
  date: string | null;
  body: string | null;
  raw: unknown;
}

/** What the update control needs of the host. */
export interface Updater {
  /** Asks the update service; null when there is no newer version. */
  check(timeoutMs: number): Promise<UpdateHandle | null>;
  /** Downloads, verifies and installs the handle's update; rejects on any failure. */
  downloadAndInstall(rid: number): Promise<void>;
  close(rid: number): Promise<void>;
  /** Starts the app again; the process ends, so this never resolves. */
  restart(): Promise<void>;
}

export const MALFORMED_UPDATE_MESSAGE = 'The host answered the update check with something that is not an update';

function asUpdateHandle(value: unknown): UpdateHandle | null {
  if (value === null) return null;
  const handle = value as Partial<UpdateHandle> | undefined;
  if (typeof handle?.rid !== 'number' || typeof handle.version !== 'string') {
    throw new Error(MALFORMED_UPDATE_MESSAGE);
  }
  return handle as UpdateHandle;
}

/** The host's updater service, through the bridge. */
export const hostUpdater: Updater = {
  async check(timeoutMs) {
    return asUpdateHandle(await invoke(ShellCommand.updateCheck, { timeout_ms: timeoutMs }));
  },
  async downloadAndInstall(rid) {
    await invoke(ShellCommand.updateDownloadAndInstall, { rid });
  },
  async close(rid) {
    await invoke(ShellCommand.updateClose, { rid });
  },
  async restart() {
    await invoke(HostCommand.restartApp);
  },
};
