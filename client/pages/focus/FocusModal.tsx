import { useRef } from 'react';
import type { KeyboardEvent, ReactNode } from 'react';
import { useDialogFocus } from '../../core/dialogs/useDialogFocus';

interface FocusModalProps {
  label: string;
  /** While busy neither Escape nor a click outside closes it. */
  busy: boolean;
  onClose(): void;
  className?: string;
  children: ReactNode;
}

/**
 * A modal of the focus session over the stage. It holds the focus while open, so Escape reaches
 * it first (the key is claimed, so the stage does not also step back), and gives it back to its
 * opener when it closes.
 */
export function FocusModal({ label, busy, onClose, className, children }: FocusModalProps) {
  const panel = useRef<HTMLElement>(null);
  const keepFocus = useDialogFocus(panel);
  const onKeyDown = (event: KeyboardEvent) => {
    keepFocus(event);
    if (event.key !== 'Escape') return;
    event.preventDefault();
    if (!busy) onClose();
  };
  return (
    <div className="qv-overlay-layer focus-modal-layer">
      <div className="qv-overlay-backdrop" data-testid="focus-backdrop" onClick={busy ? undefined : onClose} />
      <section
        ref={panel}
        className={['focus-modal n-corners', className].filter(Boolean).join(' ')}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        {children}
      </section>
    </div>
  );
}
