/** Host commands the client calls. */
export const HostCommand = {
  readSession: 'read_session',
  writeSession: 'write_session',
  deleteSession: 'delete_session',
  scheduleFocus: 'schedule_focus',
} as const;

export type HostCommandName = (typeof HostCommand)[keyof typeof HostCommand];
