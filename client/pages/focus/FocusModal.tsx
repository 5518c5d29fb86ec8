import { useEffect, useRef } from 'react';
import type { KeyboardEvent, ReactNode } from 'react';

interface FocusModalProps {
  label: string;
  /** While busy neither Escape nor a click outside closes it. */
  busy: boolean;
  onClose(): void;
  className?: string;
  children: ReactNode;
}

/**
 * A modal of the focus session over the stage. It takes the focus when it opens, so Escape reaches
 * it first; the key is claimed, so the stage does not also step back.
 */
export function FocusModal({ label, busy, onClose, className, children }: FocusModalProps) {
  const panel = useRef<HTMLElement>(null);
  useEffect(() => {
    panel.current?.focus();
  }, []);
  const onKeyDown = (event: KeyboardEvent) => {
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
