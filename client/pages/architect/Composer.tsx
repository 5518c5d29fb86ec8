import type { KeyboardEvent, ReactNode } from 'react';
import { DictationField } from '../../core/voice/DictationField';
import { ArchitectTexts } from './architectTexts';

const MAX_ROWS = 4;

interface ComposerProps {
  text: string;
  onText(text: string): void;
  running: boolean;
  /** Sends the text; the page clears the field. */
  onSend(): void;
  onStop(): void;
  /** The speech toggle, when speech is available. */
  speechToggle?: ReactNode;
}

/** Where the user writes or dictates: Enter sends, Shift+Enter breaks the line; a stop button while a run is open. */
export function Composer({ text, onText, running, onSend, onStop, speechToggle }: ComposerProps) {
  const send = () => {
    if (!running && text.trim() !== '') onSend();
  };
  const onKey = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
    event.preventDefault();
    send();
  };
  const rows = Math.min(MAX_ROWS, text.split('\n').length);
  return (
    <form
      className="assistant-composer"
      onSubmit={(event) => {
        event.preventDefault();
        send();
      }}
    >
      <DictationField
        className="n-input"
        rows={rows}
        placeholder={ArchitectTexts.placeholder}
        aria-label={ArchitectTexts.placeholder}
        value={text}
        onChange={(event) => onText(event.target.value)}
        onKeyDown={onKey}
      />
      {speechToggle}
      {running ? (
        <button type="button" className="n-btn assistant-stop" title={ArchitectTexts.stop} aria-label={ArchitectTexts.stop} onClick={onStop}>
          ■
        </button>
      ) : (
        <button
          type="submit"
          className="n-btn n-btn-primary assistant-send"
          title={ArchitectTexts.send}
          aria-label={ArchitectTexts.send}
          disabled={text.trim() === ''}
        >
          ➤
        </button>
      )}
    </form>
  );
}
