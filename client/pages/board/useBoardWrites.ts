import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { BoardCard, BulkAction } from '../../core/api/areas/board';
import { errorText } from '../../core/api/apiError';
import type { DialogOptions } from '../../core/dialogs/dialogRequest';
import {
  ARCHIVE_ALL_CONFIRM_LABEL,
  BoardTexts,
  archiveAllConfirm,
  archiveAllToast,
  archiveConfirm,
  archiveFailed,
  bulkFailed,
  bulkToast,
  completeFailed,
  completedToast,
  createFailed,
  staminaShortAlert,
} from './boardTexts';
import { DONE_COLUMN } from './cardFacts';
import { detailOf } from './refusalDetail';

const STAMINA_SHORT_REASON = 'stamina_insufficient';

export interface BoardWriteDeps {
  say(text: string): void;
  showAlert(message: string): Promise<unknown>;
  showConfirm(message: string, options?: DialogOptions): Promise<boolean>;
  loadBoard(): Promise<void>;
  putCreated(card: BoardCard, column: string, staminaLeft: number | null): void;
  dropCard(cardId: string): void;
}

/** The board's writes besides moves: creating, archiving, finishing and acting on many cards. */
export function useBoardWrites(deps: BoardWriteDeps) {
  const { say, showAlert, showConfirm, loadBoard, putCreated, dropCard } = deps;
  const [bulkRunning, setBulkRunning] = useState(false);
  const bulkLock = useRef(false);

  const createCard = useCallback(
    async (title: string, difficulty: number, column: string) => {
      try {
        const answer = await api.createCard({ title, difficulty, list: column });
        const staminaLeft = answer?.stamina_current;
        if (answer?.card) putCreated(answer.card, column, typeof staminaLeft === 'number' ? staminaLeft : null);
        return true;
      } catch (failure) {
        const detail = detailOf(failure);
        void showAlert(
          detail?.reason === STAMINA_SHORT_REASON
            ? staminaShortAlert(detail.needed, detail.stamina_current)
            : createFailed(errorText(failure)),
        );
        return false;
      }
    },
    [putCreated, showAlert],
  );

  /** Archives one card after asking; resolves true when it is gone. */
  const archiveCard = useCallback(
    async (card: BoardCard) => {
      const yes = await showConfirm(archiveConfirm(card.title), { confirmLabel: BoardTexts.archive, destructive: true });
      if (!yes) return false;
      try {
        await api.archiveCard(card.id);
        dropCard(card.id);
        return true;
      } catch (failure) {
        void showAlert(archiveFailed(errorText(failure)));
        return false;
      }
    },
    [dropCard, showAlert, showConfirm],
  );

  const completeCard = useCallback(
    async (card: BoardCard) => {
      try {
        await api.moveCard(card.id, { list: DONE_COLUMN });
        say(completedToast(card.title));
        void loadBoard();
        return true;
      } catch (failure) {
        void showAlert(completeFailed(errorText(failure)));
        return false;
      }
    },
    [loadBoard, say, showAlert],
  );

  /** Runs one bulk action over `ids`; resolves true when the server answered. */
  const runBulk = useCallback(
    async (ids: readonly string[], action: BulkAction, confirmText?: string) => {
      if (ids.length === 0 || bulkLock.current) return false;
      bulkLock.current = true;
      try {
        if (confirmText !== undefined) {
          const yes = await showConfirm(confirmText, { confirmLabel: BoardTexts.confirm, destructive: 'archive' in action });
          if (!yes) return false;
        }
        setBulkRunning(true);
        const result = await api.bulkUpdateCards(ids, action);
        say(bulkToast(result));
        void loadBoard();
        return true;
      } catch (failure) {
        void showAlert(bulkFailed(errorText(failure)));
        return false;
      } finally {
        bulkLock.current = false;
        setBulkRunning(false);
      }
    },
    [loadBoard, say, showAlert, showConfirm],
  );

  const archiveAllDone = useCallback(
    async (ids: readonly string[]) => {
      if (ids.length === 0) return;
      const yes = await showConfirm(archiveAllConfirm(ids.length), {
        confirmLabel: ARCHIVE_ALL_CONFIRM_LABEL,
        destructive: true,
      });
      if (!yes) return;
      try {
        const result = await api.bulkUpdateCards(ids, { archive: true });
        say(archiveAllToast(result));
        void loadBoard();
      } catch (failure) {
        void showAlert(archiveFailed(errorText(failure)));
      }
    },
    [loadBoard, say, showAlert, showConfirm],
  );

  return { bulkRunning, createCard, archiveCard, completeCard, runBulk, archiveAllDone };
}
