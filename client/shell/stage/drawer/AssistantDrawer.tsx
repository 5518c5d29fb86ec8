import { Suspense, useEffect, useRef } from 'react';
import type { ReactNode } from 'react';
import type { HubTarget } from '../../hub/hubTarget';

const DRAWER_FOCUS_MS = 120;

interface AssistantDrawerProps {
  open: boolean;
  target: HubTarget;
  page: ReactNode;
  onClose: () => void;
  onCorridor: () => void;
}

/** The assistant over the current cell, at the right edge; hidden and inert while closed. */
export function AssistantDrawer({ open, target, page, onClose, onCorridor }: AssistantDrawerProps) {
  const aside = useRef<HTMLElement>(null);
  useEffect(() => {
    if (!open) return;
    const opener = document.activeElement;
    const root = aside.current;
    // The conversation may still be loading when the drawer opens: its field takes the focus once it exists,
    // unless the user has moved the focus meanwhile.
    const focusField = () => {
      const field = root?.querySelector('textarea');
      if (!field) return false;
      if (document.activeElement === opener || document.activeElement === document.body) field.focus();
      return true;
    };
    const arrival = new MutationObserver(() => {
      if (focusField()) arrival.disconnect();
    });
    const timer = window.setTimeout(() => {
      if (!focusField() && root) arrival.observe(root, { childList: true, subtree: true });
    }, DRAWER_FOCUS_MS);
    return () => {
      window.clearTimeout(timer);
      arrival.disconnect();
      // Closing gives the focus back to what opened the drawer, unless the user has moved it elsewhere.
      const active = document.activeElement;
      const stranded = active === null || active === document.body || aside.current?.contains(active) === true;
      if (stranded && opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, [open]);
  const over = target.kind === 'home' ? 'O NÚCLEO' : (target.shelf?.title ?? '').toUpperCase();
  return (
    <aside
      ref={aside}
      className={`drawer${open ? ' is-open' : ''}`}
      aria-label="Conversa com o assistente"
      aria-hidden={!open}
      inert={!open}
    >
      <header className="drawer-head">
        <p className="drawer-title kicker">ASSISTENTE · ABERTO SOBRE {over}</p>
        <button type="button" className="n-btn" title="Abrir a conversa no corredor do Assistente" onClick={onCorridor}>
          Corredor
        </button>
        <button type="button" className="n-btn drawer-close" aria-label="Fechar a conversa" title="Fechar (Esc)" onClick={onClose}>
          ×
        </button>
      </header>
      <div className="drawer-body">
        <Suspense
          fallback={
            <p className="cell-loading" role="status">
              Chamando o assistente…
            </p>
          }
        >
          {page}
        </Suspense>
      </div>
    </aside>
  );
}
