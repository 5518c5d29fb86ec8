import { isSupportWindowName } from '../window/supportWindowName';

function backingStore(): Storage {
  return isSupportWindowName(window.name) ? window.sessionStorage : window.localStorage;
}

/**
 * The storage every page keeps its local settings in: the window's session storage in a support
 * window, so that a support session never touches the customer's device data, and local storage
 * otherwise. The window is checked on every call.
 */
export const AppStorage = {
  getItem(key: string): string | null {
    return backingStore().getItem(key);
  },
  setItem(key: string, value: string): void {
    backingStore().setItem(key, value);
  },
  removeItem(key: string): void {
    backingStore().removeItem(key);
  },
  key(index: number): string | null {
    return backingStore().key(index);
  },
  get length(): number {
    return backingStore().length;
  },
};
