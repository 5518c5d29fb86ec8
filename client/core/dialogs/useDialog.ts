import { useCallback, useRef, useState } from 'react';
import type { DialogOptions, DialogRequest, DialogType } from './dialogRequest';

export interface DialogState {
  /** The open dialog, or null. */
  dialog: DialogRequest | null;
  /** Resolves true once the user dismisses the message. */
  showAlert(message: string, options?: DialogOptions): Promise<boolean>;
  showConfirm(message: string, options?: DialogOptions): Promise<boolean>;
  handleConfirm(): void;
  handleCancel(): void;
}

/**
 * A page's one modal dialog. Opening a new one replaces the open one, whose promise is then left
 * unsettled: its question was never answered. Every shown dialog is answered at most once.
 */
export function useDialog(): DialogState {
  const [dialog, setDialog] = useState<DialogRequest | null>(null);
  const pending = useRef<DialogRequest | null>(null);

  const show = useCallback((request: DialogRequest | null) => {
    pending.current = request;
    setDialog(request);
  }, []);
  const open = useCallback(
    (type: DialogType, message: string, options: DialogOptions = {}) =>
      new Promise<boolean>((resolve) => show({ ...options, type, message, onAnswer: resolve })),
    [show],
  );
  const answer = useCallback(
    (value: boolean) => {
      const request = pending.current;
      if (request === null) return;
      show(null);
      request.onAnswer(value);
    },
    [show],
  );

  return {
    dialog,
    showAlert: useCallback((message, options) => open('alert', message, options), [open]),
    showConfirm: useCallback((message, options) => open('confirm', message, options), [open]),
    handleConfirm: useCallback(() => answer(true), [answer]),
    handleCancel: useCallback(() => answer(false), [answer]),
  };
}
