import { useCallback, useEffect, useRef, useState } from 'react';
import type { RefObject } from 'react';
import { api } from '../api/api';
import type { DictationSession } from './dictationEngine';
import { startDictation } from './dictationEngine';
import { dictationErrorText } from './dictationError';
import type { DictationState } from './dictationState';
import { IDLE_DICTATION } from './dictationState';
import type { FieldSelection } from './insertDictation';
import { insertDictation } from './insertDictation';

/** The change a dictation sends: shaped like an input event, so pages read `target.value` as usual. */
export interface DictationChange {
  target: { value: string };
  currentTarget: { value: string };
}

export type DictationTarget = HTMLTextAreaElement | HTMLInputElement;

interface FieldSnapshot extends FieldSelection {
  value: string;
}

interface Pending {
  session: DictationSession;
  controller: AbortController;
}

export interface Dictation {
  state: DictationState;
  /** The last failure's text, until the next start. */
  error: string | null;
  /** After a first failure the field records for the server only. */
  serverOnly: boolean;
  start(): void;
  stop(): void;
  cancel(): void;
}

/**
 * A field's dictation: takes the field's text and selection at the start and puts the dictated
 * text there, or at the end when the user changed the text meanwhile or never placed a caret.
 * Each start is a new run, and callbacks of an older run are ignored. Hiding the window,
 * disabling the field or removing it cancels without inserting anything.
 */
export function useDictation(
  field: RefObject<DictationTarget | null>,
  value: string,
  onChange: (change: DictationChange) => void,
  disabled: boolean,
): Dictation {
  const [state, setState] = useState<DictationState>(IDLE_DICTATION);
  const [error, setError] = useState<string | null>(null);
  const [serverOnly, setServerOnly] = useState(false);
  const run = useRef(0);
  const caretPlaced = useRef(false);
  const pending = useRef<Pending | null>(null);
  const latest = useRef({ value, onChange });
  latest.current = { value, onChange };

  const dropRun = useCallback(() => {
    run.current += 1;
    pending.current?.controller.abort();
    pending.current?.session.cancel();
    pending.current = null;
  }, []);

  const cancel = useCallback(() => {
    dropRun();
    setState(IDLE_DICTATION);
  }, [dropRun]);

  const insert = useCallback(
    (text: string, snapshot: FieldSnapshot) => {
      const { value: now, onChange: change } = latest.current;
      const selection = now === snapshot.value ? snapshot : { start: null, end: null };
      const inserted = insertDictation(now, selection, text);
      change({ target: { value: inserted.value }, currentTarget: { value: inserted.value } });
      requestAnimationFrame(() => {
        const element = field.current;
        if (!element) return;
        element.focus();
        element.setSelectionRange(inserted.caret, inserted.caret);
      });
    },
    [field],
  );

  const start = useCallback(() => {
    const element = field.current;
    if (!element) return;
    dropRun();
    const id = run.current;
    const ours = () => id === run.current;
    // A field that never had the focus reports its caret at the start; it has no caret of the user's.
    const snapshot = caretPlaced.current
      ? { value: element.value, start: element.selectionStart, end: element.selectionEnd }
      : { value: element.value, start: null, end: null };
    const controller = new AbortController();
    setError(null);
    const session = startDictation({
      transcribe: api.transcribeVoice,
      serverOnly,
      signal: controller.signal,
      onState: (next) => ours() && setState(next),
      onText: (text) => ours() && insert(text, snapshot),
      onError: (failure) => {
        if (!ours()) return;
        setError(dictationErrorText(failure));
        setServerOnly(true);
        setState(IDLE_DICTATION);
      },
    });
    pending.current = { session, controller };
  }, [dropRun, field, insert, serverOnly]);

  const stop = useCallback(() => pending.current?.session.stop(), []);

  useEffect(() => {
    const element = field.current;
    const placed = () => {
      caretPlaced.current = true;
    };
    element?.addEventListener('focus', placed);
    return () => element?.removeEventListener('focus', placed);
  }, [field]);

  useEffect(() => {
    const onVisibility = () => document.visibilityState === 'hidden' && cancel();
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [cancel]);

  useEffect(() => {
    if (disabled) cancel();
  }, [disabled, cancel]);

  useEffect(() => dropRun, [dropRun]);

  return { state, error, serverOnly, start, stop, cancel };
}
