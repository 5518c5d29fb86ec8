import type { UpdateHandle, Updater } from './updater';

/** How long a check may take before it counts as failed. */
export const UPDATE_CHECK_TIMEOUT_MS = 15_000;

export type UpdateState = 'idle' | 'checking' | 'available' | 'current' | 'confirm' | 'installing' | 'error';

export interface UpdateView {
  state: UpdateState;
  /** The version on offer, once a check found one. */
  version: string | null;
  busy: boolean;
}

/**
 * The update control's rules, apart from any view: checks (manual or automatic), the confirmation
 * step, installing and restarting, and the one handle it holds. Every change goes to `onChange`.
 */
export class UpdateControl {
  private view: UpdateView = { state: 'idle', version: null, busy: false };
  private handle: UpdateHandle | null = null;
  private disposed = false;

  constructor(
    private readonly updater: Updater,
    private readonly onChange: (view: UpdateView) => void,
  ) {}

  get current(): UpdateView {
    return this.view;
  }

  /** Asks for an update. A manual check shows its progress and its failure; an automatic one fails silently. */
  async check(manual: boolean): Promise<void> {
    if (this.view.busy) return;
    this.update({ busy: true, ...(manual ? { state: 'checking' } : {}) });
    try {
      const found = await this.updater.check(UPDATE_CHECK_TIMEOUT_MS);
      if (this.disposed) {
        if (found) this.closeQuietly(found);
        return;
      }
      if (this.handle) this.closeQuietly(this.handle);
      this.handle = found;
      const state = found ? 'available' : manual ? 'current' : 'idle';
      this.update({ state, version: found?.version ?? null, busy: false });
    } catch {
      if (this.disposed) return;
      this.update({ busy: false, ...(manual ? { state: 'error' } : {}) });
    }
  }

  /** Installs the offered update and restarts the app. */
  async install(): Promise<void> {
    if (!this.handle || this.view.busy) return;
    this.update({ state: 'installing', busy: true });
    try {
      await this.updater.downloadAndInstall(this.handle.rid);
      await this.updater.restart();
    } catch {
      if (this.disposed) return;
      this.update({ state: 'error', busy: false });
    }
  }

  /** From the offer to the confirmation. */
  askToConfirm(): void {
    if (this.view.state === 'available') this.update({ state: 'confirm' });
  }

  /** "Agora não": back from the confirmation to the offer. */
  postpone(): void {
    if (this.view.state === 'confirm') this.update({ state: 'available' });
  }

  /** The control is gone: its handle is closed and later answers are dropped. */
  dispose(): void {
    this.disposed = true;
    if (this.handle) this.closeQuietly(this.handle);
    this.handle = null;
  }

  private closeQuietly(handle: UpdateHandle): void {
    this.updater.close(handle.rid).catch(() => {});
  }

  private update(change: Partial<UpdateView>): void {
    if (this.disposed) return;
    this.view = { ...this.view, ...change };
    this.onChange(this.view);
  }
}
