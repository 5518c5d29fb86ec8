export type DialogType = 'alert' | 'confirm';

/** The one dialog a page has open: what it asks and how the answer comes back. */
export interface DialogRequest {
  type: DialogType;
  /** Shown with its line breaks kept. */
  message: string;
  title?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  destructive?: boolean;
  /** True when confirmed, false when cancelled. */
  onAnswer(answer: boolean): void;
}

export type DialogOptions = Pick<DialogRequest, 'title' | 'confirmLabel' | 'cancelLabel' | 'destructive'>;

const DEFAULT_TITLE: Record<DialogType, string> = { alert: 'Erro', confirm: 'Confirmar' };
const DEFAULT_CONFIRM_LABEL: Record<DialogType, string> = { alert: 'OK', confirm: 'Confirmar' };
const DEFAULT_CANCEL_LABEL = 'Cancelar';

/** The texts a dialog shows; only an absent text takes its default, an empty one stays empty. */
export function dialogTexts(request: DialogRequest): { title: string; confirmLabel: string; cancelLabel: string } {
  return {
    title: request.title ?? DEFAULT_TITLE[request.type],
    confirmLabel: request.confirmLabel ?? DEFAULT_CONFIRM_LABEL[request.type],
    cancelLabel: request.cancelLabel ?? DEFAULT_CANCEL_LABEL,
  };
}
