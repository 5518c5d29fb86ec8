import { BUILD } from '../config/build';

/**
 * A stand-in for the desktop host in unit tests: an in-memory session vault with the host's
 * semantics, a log of every command, and ways to hold a command open or make it fail.
 */
export interface FakeHost {
  vault: string | null;
  /** What the notification service says when asked for its permission without a request. */
  permission: string;
  /** What it answers to a permission request. */
  permissionOnRequest: string;
  /** The version the updater offers; null when there is no update. */
  updateOffer: string | null;
  readonly calls: { command: string; args: Record<string, unknown> }[];
  /** Holds every later call of `command` until the returned function is called. */
  hold(command: string): () => void;
  /** Makes every later call of `command` fail with `message`. */
  fail(command: string, message: string): void;
  uninstall(): void;
}

const MAX_SESSION_BYTES = 16_384;

export function installFakeHost(): FakeHost {
  const gates = new Map<string, Promise<void>>();
  const failures = new Map<string, string>();
  const host: FakeHost = {
    vault: null,
    permission: 'default',
    permissionOnRequest: 'granted',
    updateOffer: null,
    calls: [],
    hold(command) {
      let release!: () => void;
      gates.set(command, new Promise<void>((resolve) => (release = resolve)));
      return release;
    },
    fail(command, message) {
      failures.set(command, message);
    },
    uninstall() {
      Reflect.deleteProperty(window, '__TEVRA_IPC__');
    },
  };

  let updateHandles = 0;
  const updateOffer = (version: string) => ({
    rid: ++updateHandles,
    version,
    currentVersion: BUILD.version,
    date: null,
    body: null,
    raw: { version },
  });

  async function invoke(command: string, args: Record<string, unknown>): Promise<unknown> {
    host.calls.push({ command, args });
    await gates.get(command);
    const failure = failures.get(command);
    if (failure !== undefined) throw new Error(failure);
    switch (command) {
      case 'read_session':
        return host.vault;
      case 'write_session': {
        const value = String(args.value);
        if (new TextEncoder().encode(value).length > MAX_SESSION_BYTES) throw new Error('Session too large');
        host.vault = value;
        return null;
      }
      case 'delete_session':
        host.vault = null;
        return null;
      case 'notification_permission':
        return args.ask === true ? host.permissionOnRequest : host.permission;
      case 'schedule_focus':
      case 'set_focus_widget':
      case 'focus_widget_action':
      case 'open_url':
      case 'notify':
      case 'update_download_and_install':
      case 'update_close':
        return null;
      case 'update_check':
        return host.updateOffer === null ? null : updateOffer(host.updateOffer);
      case 'restart_app':
        // The process ends: the page never hears back.
        return new Promise<never>(() => {});
      default:
        throw new Error(`Unknown command ${command}`);
    }
  }

  Object.defineProperty(window, '__TEVRA_IPC__', { value: { invoke }, configurable: true });
  return host;
}
