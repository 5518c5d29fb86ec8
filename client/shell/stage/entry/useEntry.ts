import { useCallback, useEffect, useRef, useState } from 'react';
import type { ScreenRect, TesseractScene } from '../../scene/TesseractScene';

export type Gate = 'open' | 'leaving' | 'closed';
export type Capture = '' | 'in' | 'cut' | 'arrived';

const GATE_LEAVING_MS = 760;
const ARRIVED_MS = 1200;

export interface Entry {
  gate: Gate;
  capture: Capture;
  /** Whether the current entry comes from a login typed in this window. */
  loginInProgress: () => boolean;
  /** The first flight after an entry has been asked for. */
  takeFirstFlight: () => boolean;
  clearLogin: () => void;
  /** The login screen's reports. */
  onLoginStart: () => void;
  onLoginFail: () => void;
  onLoginEnter: (rect: ScreenRect) => void;
  /** The scene finished the entry it captured. */
  onEntered: () => void;
}

/**
 * The way in: the login screen stays over the stage while signed out; after a login it leaves
 * as the scene dives (or at once when the scene cannot), and a restored session enters at once.
 */
export function useEntry(signedIn: boolean, scene: TesseractScene | null): Entry {
  const [gate, setGate] = useState<Gate>('open');
  const [capture, setCapture] = useState<Capture>('');
  const loggingIn = useRef(false);
  const firstFlightPending = useRef(true);

  useEffect(() => {
    if (signedIn) return;
    setGate('open');
    setCapture('');
    firstFlightPending.current = true;
    scene?.standby();
  }, [signedIn, scene]);

  useEffect(() => {
    if (!signedIn || gate !== 'open') return;
    if (!loggingIn.current) setGate('closed');
    else if (capture === 'in') setGate('leaving');
    else if (capture === 'cut') {
      setCapture('');
      setGate('closed');
    }
  }, [signedIn, gate, capture]);

  useEffect(() => {
    if (gate !== 'leaving') return;
    const timer = window.setTimeout(() => setGate('closed'), GATE_LEAVING_MS);
    return () => window.clearTimeout(timer);
  }, [gate]);

  useEffect(() => {
    if (capture !== 'arrived') return;
    const timer = window.setTimeout(() => setCapture(''), ARRIVED_MS);
    return () => window.clearTimeout(timer);
  }, [capture]);

  return {
    gate,
    capture,
    loginInProgress: () => loggingIn.current,
    takeFirstFlight: () => {
      const first = firstFlightPending.current;
      firstFlightPending.current = false;
      return first;
    },
    clearLogin: () => {
      loggingIn.current = false;
    },
    onLoginStart: useCallback(() => {
      loggingIn.current = true;
    }, []),
    onLoginFail: useCallback(() => {
      loggingIn.current = false;
    }, []),
    onLoginEnter: useCallback((rect: ScreenRect) => setCapture(scene?.capture(rect) ? 'in' : 'cut'), [scene]),
    onEntered: useCallback(() => setCapture((current) => (current === 'in' ? 'arrived' : current)), []),
  };
}
