import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { useDialogFocus } from './useDialogFocus';

function Panel({ step }: { step: 'list' | 'choice' }) {
  const panel = useRef<HTMLElement>(null);
  const keep = useDialogFocus(panel);
  return (
    <section ref={panel} role="dialog" aria-modal="true" aria-label="Painel" tabIndex={-1} onKeyDown={keep}>
      {step === 'list' ? (
        <button key="list" type="button">
          Tarefa
        </button>
      ) : (
        <button key="choice" type="button">
          Começar
        </button>
      )}
      <button type="button">Fechar</button>
    </section>
  );
}

function Page() {
  const [open, setOpen] = useState(false);
  const [step, setStep] = useState<'list' | 'choice'>('list');
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Abrir
      </button>
      <button type="button" onClick={() => setStep('choice')}>
        Escolher
      </button>
      <button type="button" onClick={() => setOpen(false)}>
        Sair
      </button>
      {open && <Panel step={step} />}
    </>
  );
}

afterEach(cleanup);

const named = (name: string) => screen.getByRole('button', { name });

describe('focus held by a modal panel', () => {
  it('takes the focus, goes round with Tab, takes it back when its holder goes, and returns it to the opener', () => {
    render(<Page />);
    named('Abrir').focus();
    fireEvent.click(named('Abrir'));
    expect(document.activeElement).toBe(screen.getByRole('dialog'));

    named('Fechar').focus();
    fireEvent.keyDown(named('Fechar'), { key: 'Tab' });
    expect(document.activeElement).toBe(named('Tarefa'));
    fireEvent.keyDown(named('Tarefa'), { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(named('Fechar'));

    named('Tarefa').focus();
    act(() => named('Escolher').click());
    expect(document.activeElement).toBe(screen.getByRole('dialog'));

    act(() => named('Sair').click());
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(named('Abrir'));
  });

  it('starts on its first control, leaves the focus to a dialog opened over it, and returns to the place it names', () => {
    function Editor({ over }: { over: boolean }) {
      const panel = useRef<HTMLElement>(null);
      const field = useRef<HTMLInputElement>(null);
      const keep = useDialogFocus(panel, { initial: field, returnTo: () => document.getElementById('volta') });
      return (
        <>
          <section ref={panel} role="dialog" aria-label="Editor" tabIndex={-1} onKeyDown={keep}>
            <input ref={field} aria-label="Título" />
          </section>
          {over && <button type="button">OK</button>}
        </>
      );
    }
    const page = (editor: ReactNode) => (
      <>
        <button type="button">Origem</button>
        <button type="button" id="volta">
          Volta
        </button>
        {editor}
      </>
    );
    const { rerender, unmount } = render(page(null));
    named('Origem').focus();
    rerender(page(<Editor over={false} />));
    expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Título' }));

    rerender(page(<Editor over />));
    named('OK').focus();
    rerender(page(<Editor over />));
    expect(document.activeElement).toBe(named('OK'));

    rerender(page(null));
    expect(document.activeElement).toBe(named('Volta'));
    unmount();
  });
});
