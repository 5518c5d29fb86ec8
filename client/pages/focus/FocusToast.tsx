/**
 * The focus session's notice at the bottom right, one at a time, inside a live region that is
 * there before the first notice so that each one is announced.
 */
export function FocusToast({ text, onClose }: { text: string | null; onClose(): void }) {
  return (
    <div role="status">
      {text !== null && (
        <div className="focus-toast n-card">
          <span className="focus-toast-mark" aria-hidden="true">
            ◆
          </span>
          <div className="focus-toast-text">
            <span className="n-kicker">tevra</span>
            <p>{text}</p>
          </div>
          <button type="button" className="qv-dialog-close" aria-label="Fechar aviso" title="Fechar aviso" onClick={onClose}>
            ×
          </button>
        </div>
      )}
    </div>
  );
}
