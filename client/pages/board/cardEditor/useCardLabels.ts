import { useRef, useState } from 'react';
import { api } from '../../../core/api/api';
import type { BoardCard, BoardLabel } from '../../../core/api/areas/board';
import { errorText } from '../../../core/api/apiError';
import { addLabelFailed, removeLabelFailed } from './cardEditorTexts';

interface CardLabelsOptions {
  card: BoardCard;
  boardLabels: readonly BoardLabel[];
  onLabelsChanged(): void;
  showAlert(message: string): Promise<unknown>;
}

/** The labels of the open card, written to the server one add or removal at a time as the user asks. */
export function useCardLabels({ card, boardLabels, onLabelsChanged, showAlert }: CardLabelsOptions) {
  const [labels, setLabels] = useState<readonly BoardLabel[]>(card.labels ?? []);
  const [adding, setAdding] = useState(false);
  // A second add can arrive before React shows the first as running.
  const addRunning = useRef(false);

  const add = async (name: string): Promise<boolean> => {
    if (name.trim() === '' || addRunning.current) return false;
    addRunning.current = true;
    setAdding(true);
    try {
      const answer = await api.addCardLabel(card.id, name);
      const id = answer?.label_id;
      if (id !== undefined) {
        const label = boardLabels.find((known) => known.id === id) ?? { id, name, color: null };
        setLabels((current) => (current.some((chip) => chip.id === id) ? current : [...current, label]));
      }
      onLabelsChanged();
      return true;
    } catch (failure) {
      await showAlert(addLabelFailed(errorText(failure)));
      return false;
    } finally {
      addRunning.current = false;
      setAdding(false);
    }
  };

  const remove = async (label: BoardLabel) => {
    try {
      await api.removeCardLabel(card.id, label.id);
      setLabels((current) => current.filter((chip) => chip.id !== label.id));
    } catch (failure) {
      await showAlert(removeLabelFailed(errorText(failure)));
    }
  };

  return { labels, adding, add, remove };
}
