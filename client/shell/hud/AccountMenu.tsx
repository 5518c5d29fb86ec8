import { useEffect, useRef, useState } from 'react';
import { VersionFooter } from '../../core/version/VersionFooter';
import { ThemePicker } from '../theme/ThemePicker';
import { AccentSwatches } from './AccentSwatches';
import type { AccentSwatchesProps } from './AccentSwatches';
import { accountInitial } from './accountInitial';

export interface AccountMenuProps {
  user: { name?: string; email?: string } | null;
  onSignOut(): void;
  /** The tesseract's colour, chosen here too. */
  accents: AccentSwatchesProps['accents'];
  accent: string;
  onChooseAccent(id: string): void;
  /** Whether the digits jump through the hub. */
  digitKeys: boolean;
  onToggleDigitKeys(): void;
}

const NO_NAME = 'Você';
const DIGIT_KEYS_LABEL = 'Atalhos de uma tecla (0–6)';

/** The account button and its menu: who is signed in, the theme, signing out and the app's version. */
export function AccountMenu({ user, onSignOut, accents, accent, onChooseAccent, digitKeys, onToggleDigitKeys }: AccountMenuProps) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const opener = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    // Escape closes the menu only: the hub sees the key as handled and stays where it is.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      if (root.current?.contains(document.activeElement)) opener.current?.focus();
      setOpen(false);
    };
    document.addEventListener('pointerdown', onPointer);
    window.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('pointerdown', onPointer);
      window.removeEventListener('keydown', onKey);
    };
  }, [open]);

  return (
    <div className="account" ref={root}>
      <button
        ref={opener}
        type="button"
        className="hud-btn square"
        title="Sua conta"
        aria-label="Sua conta"
        aria-haspopup="true"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        {accountInitial(user)}
      </button>
      {open && (
        <div className="account-menu">
          <p className="account-name">{user?.name || NO_NAME}</p>
          {user?.email && <p className="account-email">{user.email}</p>}
          <p className="kicker">TEMA DA INTERFACE</p>
          <ThemePicker variant="compact" />
          <AccentSwatches accents={accents} current={accent} onChoose={onChooseAccent} hideOnSmallScreens={false} />
          <button type="button" role="switch" aria-checked={digitKeys} className="t-switch" onClick={onToggleDigitKeys}>
            {DIGIT_KEYS_LABEL}
          </button>
          <button
            type="button"
            className="n-btn n-btn-ghost account-out"
            onClick={() => {
              setOpen(false);
              onSignOut();
            }}
          >
            Sair do tesseract
          </button>
          <VersionFooter />
        </div>
      )}
    </div>
  );
}
