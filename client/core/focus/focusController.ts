import { createContext, useContext } from 'react';
import type { FocusCard, FocusSession } from './focusSession';

/**
 * The client-wide holder of the focus session, created by the app root around the stage. Pages
 * open its start dialog; the HUD shows its pill; the widget window drives it through the host.
 */
export interface FocusController {
  /** The running session, or null. */
  hunt: FocusSession | null;
  /** Epoch ms; ticks once per second while a session exists. */
  now: number;
  elapsedSeconds: number;
  elapsedMinutes: number;
  remainingSeconds: number;
  expired: boolean;
  /** The remaining time, or "+" and the overtime once expired. */
  clock: string;
  /** A server call is running. */
  busy: boolean;
  pickerOpen: boolean;
  /** The card the start dialog is on; null while it shows the task list. */
  pickerCard: FocusCard | null;
  panelOpen: boolean;
  /** The controller's own notice, shown at the bottom right; null when none. */
  toast: string | null;
  /** Opens the start dialog on `card`, or on the task list without one. */
  openPicker(card?: FocusCard | null): void;
  closePicker(): void;
  /** Sets or drops the start dialog's card. */
  choosePickerCard(card: FocusCard | null): void;
  openPanel(): void;
  closePanel(): void;
  /** Starts a session of `minutes` on `card`; true when it started. */
  start(card: FocusCard, minutes: number, withGuidance: boolean): Promise<boolean>;
  /** Logs the elapsed time on the card. */
  seal(): Promise<void>;
  /** Discards the session and its time. */
  abort(): Promise<void>;
  /** Hands the running session's card to the assistant. */
  studyWithMaster(): void;
  dismissToast(): void;
}

export const FocusContext = createContext<FocusController | null>(null);

/** The focus controller around the stage; only views inside it may ask. */
export function useFocus(): FocusController {
  const controller = useContext(FocusContext);
  if (controller === null) throw new Error('useFocus is used outside the focus controller');
  return controller;
}
