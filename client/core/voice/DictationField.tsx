import { useCallback, useId, useRef } from 'react';
import type { CSSProperties, InputHTMLAttributes, Ref, TextareaHTMLAttributes } from 'react';
import { DictationMark } from './DictationMark';
import type { DictationState } from './dictationState';
import { isBusyPhase } from './dictationState';
import type { DictationChange, DictationTarget } from './useDictation';
import { useDictation } from './useDictation';
import { VoiceTexts } from './voiceTexts';
import './dictation.css';

interface OwnProps {
  value: string;
  /** Typing sends the field's own change event; a dictation sends an object of the same shape. */
  onChange(change: DictationChange): void;
  disabled?: boolean;
  className?: string;
  style?: CSSProperties;
  /** The text area itself, for a caller that moves the focus to it. */
  fieldRef?: Ref<HTMLTextAreaElement>;
}

export type DictationFieldProps =
  | (OwnProps & { kind?: 'textarea' } & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, keyof OwnProps>)
  | (OwnProps & { kind: 'input' } & Omit<InputHTMLAttributes<HTMLInputElement>, keyof OwnProps>);

/** What the line under the field says while a dictation runs. */
function progressText({ phase, engine, partial }: DictationState): string {
  if (phase === 'transcribing') return VoiceTexts.transcribing;
  if (partial !== '') return partial;
  return phase === 'listening' ? VoiceTexts.listening(engine) : VoiceTexts.preparing;
}

/**
 * A text area (or a single-line input) that can be filled by voice: a microphone button beside it
 * and, while dictating or after a failure, a line under it saying what is happening.
 */
export function DictationField({ kind = 'textarea', value, onChange, disabled = false, className, style, fieldRef, ...rest }: DictationFieldProps) {
  const field = useRef<DictationTarget | null>(null);
  const microphone = useRef<HTMLButtonElement | null>(null);
  const noteId = useId();
  const dictation = useDictation(field, value, onChange, disabled);
  const { phase } = dictation.state;
  const listening = phase === 'listening';
  const active = phase !== 'idle';
  const noteShown = active || dictation.error !== null;
  const micName = listening ? VoiceTexts.stopDictation : dictation.serverOnly ? VoiceTexts.recordToTranscribe : VoiceTexts.dictate;
  const describedBy = [rest['aria-describedby'], noteShown ? noteId : undefined].filter(Boolean).join(' ') || undefined;

  const fieldProps = {
    ...rest,
    value,
    onChange,
    disabled,
    style,
    className: className ? `dictation-input ${className}` : 'dictation-input',
    'aria-describedby': describedBy,
  };
  // The cancel button goes away with the dictation: the focus moves to the microphone, not to nowhere.
  const cancel = () => {
    dictation.cancel();
    microphone.current?.focus();
  };
  const setField = useCallback(
    (element: DictationTarget | null) => {
      field.current = element;
      const target = element instanceof HTMLTextAreaElement ? element : null;
      if (typeof fieldRef === 'function') fieldRef(target);
      else if (fieldRef) fieldRef.current = target;
    },
    [fieldRef],
  );

  return (
    <div className="dictation-field">
      <div className="dictation-row">
        {kind === 'input' ? (
          <input ref={setField} {...(fieldProps as InputHTMLAttributes<HTMLInputElement>)} />
        ) : (
          <textarea ref={setField} {...(fieldProps as TextareaHTMLAttributes<HTMLTextAreaElement>)} />
        )}
        <button
          ref={microphone}
          type="button"
          className="n-btn dictation-mic"
          aria-label={micName}
          title={micName}
          aria-pressed={listening}
          disabled={disabled || isBusyPhase(phase)}
          onClick={listening ? dictation.stop : dictation.start}
        >
          <DictationMark phase={phase} />
        </button>
      </div>
      {noteShown && (
        <div className="dictation-foot">
          <p id={noteId} className={dictation.error ? 'dictation-note is-error' : 'dictation-note'} role={dictation.error ? 'alert' : undefined}>
            {dictation.error ?? progressText(dictation.state)}
          </p>
          {active && (
            <button type="button" className="n-btn n-btn-ghost dictation-cancel" onClick={cancel}>
              {VoiceTexts.cancel}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
