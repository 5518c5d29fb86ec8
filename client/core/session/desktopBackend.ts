import { HostCommand } from '../bridge/commands';
import { invoke } from '../bridge/transport';
import { parseSessionRecord } from './sessionRecord';
import type { SessionBackend } from './sessionStore';

/** The session vault of the desktop host (the operating system's secret store). */
export const desktopBackend: SessionBackend = {
  async read() {
    return parseSessionRecord(await invoke(HostCommand.readSession));
  },
  async write(record) {
    await invoke(HostCommand.writeSession, { value: JSON.stringify(record) });
  },
  async remove() {
    await invoke(HostCommand.deleteSession);
  },
};
