/** What the host injects into every page before the client runs. */
interface TevraHostBridge {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
}

interface Window {
  /** The host's label of this window: "main" or "focus". */
  readonly __TEVRA_WINDOW__?: string;
  /** Run-time settings that win over the build's defaults. */
  readonly __TEVRA_CONFIG__?: { readonly apiOrigin?: string };
  readonly __TEVRA_IPC__?: TevraHostBridge;
}
