import type { ReactNode } from 'react';
import type { BoardCard, BoardLabel } from '../../core/api/areas/board';

/** What the board gives the card editor of the card it opens. */
export interface CardEditorCallbacks {
  boardLabels: readonly BoardLabel[];
  onClose(): void;
  onSaved(): void;
  onLabelsChanged(): void;
  onRefreshLabels(): void;
  onArchive(card: BoardCard): void;
  onStartHunt(card: BoardCard): void;
  onComplete(card: BoardCard): void;
  showAlert(message: string): Promise<unknown>;
}

export type RenderCardEditor = (card: BoardCard, callbacks: CardEditorCallbacks) => ReactNode;
