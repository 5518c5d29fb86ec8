import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { api } from '../api/api';
import { errorText } from '../api/apiError';
import { scheduleFocusAlert } from '../bridge/focusAlert';
import { setFocusWidget } from '../bridge/focusWidget';
import { reportNativeError } from '../bridge/nativeError';
import type { DialogState } from '../dialogs/useDialog';
import { NATIVE_RESUME_EVENT } from '../events';
import { hashOf, Route } from '../routes';
import { firstWebAddress } from './cardText';
import type { FocusController } from './focusController';
import { newSessionId } from './focusSession';
import type { FocusCard, FocusSession } from './focusSession';
import { FocusText, MAX_LOGGED_MINUTES, TICK_MS, TOAST_MS } from './focusTexts';
import { mergeMessages, projectErrorOf, progressMessages } from './progressMessages';
import { readStoredSession, touchesStoredSession, writeHuntKickoff, writeStoredSession } from './sessionStore';
import { sessionTiming } from './timing';
import { currentWindow } from '../window/windowKind';
import { widgetActionInbox } from './widgetActionInbox';


function cardNameOf(card: FocusCard): string {
  return card.name || card.title || '';
}

/** Only the main window drives the host's widget and alert and receives the widget's actions. */
const drivesHost = currentWindow.kind === 'main';

/** Keeps the host's widget window and deadline alert in step with the session. */
function syncHost(session: FocusSession | null): void {
  if (!drivesHost) return;
  setFocusWidget(session !== null).catch(reportNativeError);
  scheduleFocusAlert(session).catch(reportNativeError);
}

/** The notice shown at the bottom right; a new one restarts its time. */
function useFocusToast() {
  const [toast, setToast] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const dismissToast = useCallback(() => {
    clearTimeout(timer.current);
    setToast(null);
  }, []);
  const say = useCallback((text: string) => {
    clearTimeout(timer.current);
    setToast(text);
    timer.current = setTimeout(() => setToast(null), TOAST_MS);
  }, []);
  useEffect(() => () => clearTimeout(timer.current), []);
  return { toast, say, dismissToast };
}

/**
 * The focus session's state and actions. The session lives in storage, so that it outlives reloads
 * and is taken over from other windows; memory holds only a copy of it and the dialogs' state.
 */
export interface FocusControllerOptions extends Pick<DialogState, 'showAlert' | 'showConfirm'> {
  /** The signed-in account's id, or null: signing in or out changes what storage holds. */
  account: string | null;
}

export function useFocusController({ showAlert, showConfirm, account }: FocusControllerOptions): FocusController {
  const [hunt, setHunt] = useState<FocusSession | null>(readStoredSession);
  const huntRef = useRef(hunt);
  const [now, setNow] = useState(Date.now);
  const [busy, setBusy] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const [pickerCard, setPickerCard] = useState<FocusCard | null>(null);
  const [panelOpen, setPanelOpen] = useState(false);
  const { toast, say, dismissToast } = useFocusToast();
  /** A seal or discard still running; the widget's buttons must not start a second one. */
  const ending = useRef(false);

  const commit = useCallback((session: FocusSession | null) => {
    writeStoredSession(session);
    huntRef.current = session;
    setHunt(session);
  }, []);

  const sessionText = hunt === null ? '' : JSON.stringify(hunt);
  useEffect(() => {
    syncHost(huntRef.current);
  }, [sessionText]);

  useEffect(() => {
    if (hunt === null) {
      setPanelOpen(false);
      return;
    }
    setNow(Date.now());
    const tick = setInterval(() => setNow(Date.now()), TICK_MS);
    return () => clearInterval(tick);
  }, [hunt === null]);

  /** Takes what storage holds now, changed by another window or by a sign-in or sign-out here. */
  const adoptStored = useCallback(() => {
    const session = readStoredSession();
    huntRef.current = session;
    setHunt(session);
  }, []);
  useEffect(adoptStored, [account, adoptStored]);

  useEffect(() => {
    const onResume = () => setNow(Date.now());
    const onStorage = (event: StorageEvent) => {
      if (touchesStoredSession(event)) adoptStored();
    };
    window.addEventListener(NATIVE_RESUME_EVENT, onResume);
    window.addEventListener('storage', onStorage);
    return () => {
      window.removeEventListener(NATIVE_RESUME_EVENT, onResume);
      window.removeEventListener('storage', onStorage);
    };
  }, [adoptStored]);

  const openPicker = useCallback((card?: FocusCard | null) => {
    setPickerCard(card ?? null);
    setPickerOpen(true);
  }, []);
  const closePicker = useCallback(() => {
    setPickerOpen(false);
    setPickerCard(null);
  }, []);
  const openPanel = useCallback(() => setPanelOpen(true), []);
  const closePanel = useCallback(() => setPanelOpen(false), []);

  const start = useCallback(
    async (card: FocusCard, minutes: number, withGuidance: boolean) => {
      const running = huntRef.current;
      if (running !== null && String(running.cardId) !== String(card.id)) {
        const elapsed = sessionTiming(running, Date.now()).elapsedMinutes;
        const replace = await showConfirm(FocusText.replaceRunning(elapsed), { confirmLabel: FocusText.replaceRunningConfirm });
        if (!replace) return false;
      }
      setBusy(true);
      try {
        await api.startHunt(card.id, minutes);
      } catch (error) {
        void showAlert(`${FocusText.startFailed}${errorText(error)}`);
        return false;
      } finally {
        setBusy(false);
      }
      const startedAt = Date.now();
      const session: FocusSession = {
        cardId: card.id,
        cardName: cardNameOf(card),
        plannedMinutes: minutes,
        startedAt,
        sessionId: newSessionId(startedAt),
        url: firstWebAddress(card.desc),
      };
      commit(session);
      setNow(startedAt);
      closePicker();
      if (withGuidance) {
        writeHuntKickoff({ cardId: session.cardId, cardName: session.cardName, minutes, url: session.url });
        window.location.hash = hashOf(Route.assistant);
      } else {
        say(FocusText.started(minutes));
      }
      return true;
    },
    [showAlert, showConfirm, commit, closePicker, say],
  );

  /** Logs the time, asks about the project and the card, and says what came of it. */
  const finishSeal = useCallback(
    async (session: FocusSession, minutesToLog: number) => {
      const body = { card_id: session.cardId, logged_minutes: minutesToLog, move_to_done: false, session_id: session.sessionId };
      let messages: string[];
      let projectError: string;
      try {
        const answer = await api.completeHunt(body);
        messages = progressMessages(answer);
        projectError = projectErrorOf(answer);
      } catch (error) {
        void showAlert(`${FocusText.sealFailed}${errorText(error)}`);
        return;
      }
      commit(null);
      setPanelOpen(false);
      let projectSynced = false;
      if (projectError) {
        const retry = await showConfirm(FocusText.projectUnsynced(minutesToLog, projectError), {
          confirmLabel: FocusText.projectRetry,
          cancelLabel: FocusText.projectLater,
        });
        if (retry) {
          try {
            const answer = await api.completeHunt(body);
            messages = mergeMessages(messages, progressMessages(answer));
            projectError = projectErrorOf(answer);
            projectSynced = projectError === '';
          } catch (error) {
            projectError = errorText(error);
          }
        }
        if (projectError) await showAlert(FocusText.projectStillUnsynced(projectError));
      }
      const moveToDone = await showConfirm(FocusText.moveToDone(minutesToLog), { confirmLabel: FocusText.moveToDoneConfirm });
      if (moveToDone) {
        try {
          await api.moveHuntCardToDone(session.cardId);
        } catch (error) {
          void showAlert(`${FocusText.sealFailed}${errorText(error)}`);
        }
      }
      const projectNote = projectSynced ? [FocusText.projectSynced] : projectError ? [FocusText.projectNotSynced(projectError)] : [];
      say([FocusText.sealed(minutesToLog), ...projectNote, ...messages].join(' '));
    },
    [showAlert, showConfirm, commit, say],
  );

  const seal = useCallback(async () => {
    const session = huntRef.current;
    if (session === null || ending.current) return;
    ending.current = true;
    try {
      const prior = session.sealAttempt?.sessionId === session.sessionId ? session.sealAttempt : undefined;
      const minutes = sessionTiming(session, Date.now()).elapsedMinutes;
      if (!prior && minutes > MAX_LOGGED_MINUTES) {
        const cap = await showConfirm(FocusText.forgotten(minutes), { confirmLabel: FocusText.forgottenConfirm });
        if (!cap) return;
      }
      const minutesToLog = prior ? prior.minutesToLog : Math.min(MAX_LOGGED_MINUTES, minutes);
      const attempt = prior ? session : { ...session, sealAttempt: { sessionId: session.sessionId, minutesToLog } };
      if (!prior) commit(attempt);
      setBusy(true);
      await finishSeal(attempt, minutesToLog);
    } finally {
      ending.current = false;
      setBusy(false);
    }
  }, [showConfirm, commit, finishSeal]);

  const abort = useCallback(async () => {
    const session = huntRef.current;
    if (session === null || ending.current) return;
    ending.current = true;
    try {
      const elapsedMinutes = sessionTiming(session, Date.now()).elapsedMinutes;
      const discard = await showConfirm(FocusText.abortQuestion(elapsedMinutes), {
        confirmLabel: FocusText.abortConfirm,
        cancelLabel: FocusText.abortKeep,
        destructive: true,
      });
      if (!discard || huntRef.current?.sessionId !== session.sessionId) return;
      api
        .abortHunt({
          card_id: session.cardId,
          card_name: session.cardName,
          planned_minutes: session.plannedMinutes,
          elapsed_minutes: elapsedMinutes,
        })
        .catch(() => undefined);
      commit(null);
      setPanelOpen(false);
      say(FocusText.aborted);
    } finally {
      ending.current = false;
    }
  }, [showConfirm, commit, say]);

  const studyWithMaster = useCallback(() => {
    const session = huntRef.current;
    if (session === null) return;
    writeHuntKickoff({ cardId: session.cardId, cardName: session.cardName, minutes: session.plannedMinutes, url: session.url });
    setPanelOpen(false);
    window.location.hash = hashOf(Route.assistant);
  }, []);

  const actions = useRef({ openPanel, seal, abort });
  actions.current = { openPanel, seal, abort };
  useEffect(() => {
    if (!drivesHost) return;
    return widgetActionInbox.subscribe((action) => {
      if (action === 'open') actions.current.openPanel();
      else if (action === 'seal') void actions.current.seal();
      else if (action === 'abort') void actions.current.abort();
    });
  }, []);

  const timing = sessionTiming(hunt, now);
  return useMemo(
    () => ({
      hunt,
      now,
      elapsedSeconds: timing.elapsedSeconds,
      elapsedMinutes: timing.elapsedMinutes,
      remainingSeconds: timing.remainingSeconds,
      expired: timing.expired,
      clock: timing.clock,
      busy,
      pickerOpen,
      pickerCard,
      panelOpen,
      toast,
      openPicker,
      closePicker,
      choosePickerCard: setPickerCard,
      openPanel,
      closePanel,
      start,
      seal,
      abort,
      studyWithMaster,
      dismissToast,
    }),
    [hunt, now, busy, pickerOpen, pickerCard, panelOpen, toast, openPicker, closePicker, openPanel, closePanel, start, seal, abort, studyWithMaster, dismissToast],
  );
}

