/** The focus session's notice at the bottom right, one at a time. */
export function FocusToast({ text, onClose }: { text: string | null; onClose(): void }) {
  if (text === null) return null;
  return (
    <div className="focus-toast n-card" role="status">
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
  );
}
