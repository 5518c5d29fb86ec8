import { useEffect, useRef } from 'react';
import { dialogTexts } from './dialogRequest';
import type { DialogRequest } from './dialogRequest';
import { useDialogFocus } from './useDialogFocus';

export interface DialogViewProps {
  dialog: DialogRequest | null;
  onConfirm(): void;
  onCancel(): void;
}

const CLOSE_LABEL = 'Fechar';
const TITLE_ID = 'qv-dialog-title';
const MESSAGE_ID = 'qv-dialog-message';

/**
 * The page's modal dialog over everything else. Dismissing it without a choice (backdrop, close
 * button) keeps an alert's meaning, "seen", and cancels a confirm; Escape cancels both, and Enter
 * confirms an alert only, so that a stray Enter never agrees to a question.
 */
export function DialogView({ dialog, ...answers }: DialogViewProps) {
  return dialog === null ? null : <OpenDialog dialog={dialog} {...answers} />;
}

/** The dialog while open: it holds the keyboard and gives the focus back to its opener on closing. */
function OpenDialog({ dialog, onConfirm, onCancel }: DialogViewProps & { dialog: DialogRequest }) {
  const panel = useRef<HTMLElement>(null);
  const confirmButton = useRef<HTMLButtonElement>(null);
  const cancelButton = useRef<HTMLButtonElement>(null);
  const keepFocus = useDialogFocus(panel);
  const isAlert = dialog.type === 'alert';
  const dismiss = isAlert ? onConfirm : onCancel;

  // The safe answer takes the focus on opening, and again when a newer dialog replaces this one.
  useEffect(() => {
    (isAlert ? confirmButton : cancelButton).current?.focus();
  }, [dialog, isAlert]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        onCancel();
      } else if (event.key === 'Enter' && isAlert) {
        event.preventDefault();
        onConfirm();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [isAlert, onConfirm, onCancel]);

  const texts = dialogTexts(dialog);
  const severe = isAlert || dialog.destructive === true;
  return (
    <div className="qv-overlay-layer qv-dialog-layer">
      <div className="qv-overlay-backdrop" data-testid="dialog-backdrop" onClick={dismiss} />
      <section
        ref={panel}
        className="qv-dialog n-corners"
        role="dialog"
        aria-modal="true"
        aria-labelledby={TITLE_ID}
        aria-describedby={MESSAGE_ID}
        tabIndex={-1}
        onKeyDown={keepFocus}
      >
        <div className="qv-dialog-head">
          <span className={severe ? 'qv-dialog-icon is-bad' : 'qv-dialog-icon is-warn'} aria-hidden="true">
            ⚠
          </span>
          <div className="qv-dialog-text">
            <h2 id={TITLE_ID}>{texts.title}</h2>
            <p id={MESSAGE_ID}>{dialog.message}</p>
          </div>
          <button type="button" className="qv-dialog-close" aria-label={CLOSE_LABEL} onClick={dismiss}>
            ×
          </button>
        </div>
        <div className="qv-dialog-actions">
          {!isAlert && (
            <button ref={cancelButton} type="button" className="n-btn n-btn-ghost" onClick={onCancel}>
              {texts.cancelLabel}
            </button>
          )}
          <button
            ref={confirmButton}
            type="button"
            className={dialog.destructive ? 'n-btn n-btn-danger' : 'n-btn n-btn-primary'}
            onClick={onConfirm}
          >
            {texts.confirmLabel}
          </button>
        </div>
      </section>
    </div>
  );
}
