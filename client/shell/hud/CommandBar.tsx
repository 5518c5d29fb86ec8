import { useState } from 'react';
import type { KeyboardEvent, Ref } from 'react';
import { DictationField } from '../../core/voice/DictationField';
import { useNarrowViewport } from '../theme/useNarrowViewport';

export interface CommandBarProps {
  /** Hands the text, as typed, to the assistant. */
  onAsk(text: string): void;
  /** The conversation toggle, where the drawer can be shown; null shows a caret instead. */
  drawer: { open: boolean; onToggle(): void } | null;
  /** The field, for the stage's Ctrl+K. */
  inputRef?: Ref<HTMLTextAreaElement>;
}

const FIELD_LABEL = 'Fale com o assistente';
const PLACEHOLDER_NARROW = 'Fale com o assistente…';
const PLACEHOLDER_WIDE = 'Fale com o assistente: crie, pergunte, planeje…';

/** One line to the assistant at the bottom of the hub. */
export function CommandBar({ onAsk, drawer, inputRef }: CommandBarProps) {
  const narrow = useNarrowViewport();
  const [text, setText] = useState('');
  const empty = text.trim() === '';

  const send = () => {
    if (empty) return;
    onAsk(text);
    setText('');
  };
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === 'Enter' && !event.shiftKey) {
      event.preventDefault();
      send();
    }
  };

  return (
    <form
      className="qv-hud command"
      onSubmit={(event) => {
        event.preventDefault();
        send();
      }}
    >
      {drawer ? (
        <button
          type="button"
          className={drawer.open ? 'hud-btn square is-on' : 'hud-btn square'}
          aria-pressed={drawer.open}
          aria-label={drawer.open ? 'Esconder a conversa' : 'Mostrar a conversa'}
          title={drawer.open ? 'Esconder a conversa' : 'Mostrar a conversa por cima desta célula'}
          onClick={drawer.onToggle}
        >
          ☰
        </button>
      ) : (
        <span className="command-caret" aria-hidden="true">
          ›
        </span>
      )}
      <DictationField
        fieldRef={inputRef}
        className="command-input"
        rows={1}
        aria-label={FIELD_LABEL}
        placeholder={narrow ? PLACEHOLDER_NARROW : PLACEHOLDER_WIDE}
        value={text}
        onChange={(change) => setText(change.target.value)}
        onKeyDown={onKeyDown}
      />
      <button type="submit" className="hud-btn square is-on" aria-label="Enviar ao assistente" disabled={empty}>
        ↑
      </button>
    </form>
  );
}
