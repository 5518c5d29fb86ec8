/** Host commands the client calls. */
export const HostCommand = {
  readSession: 'read_session',
  writeSession: 'write_session',
  deleteSession: 'delete_session',
  scheduleFocus: 'schedule_focus',
  setFocusWidget: 'set_focus_widget',
  focusWidgetAction: 'focus_widget_action',
  restartApp: 'restart_app',
} as const;

/** Commands of the host's shell services: the link opener, desktop notifications and the updater. */
export const ShellCommand = {
  openUrl: 'open_url',
  notificationPermission: 'notification_permission',
  notify: 'notify',
  startDragging: 'start_dragging',
  updateCheck: 'update_check',
  updateDownloadAndInstall: 'update_download_and_install',
  updateClose: 'update_close',
} as const;

export type BridgeCommandName =
  | (typeof HostCommand)[keyof typeof HostCommand]
  | (typeof ShellCommand)[keyof typeof ShellCommand];
