import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { BoardCard } from '../../core/api/areas/board';
import { boardCardsOf } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

/** The general board's cards, read directly when the link panel opens. */
export function useLinkableCards() {
  const [cards, setCards] = useState<BoardCard[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState('');
  const reads = useRef(0);

  const load = useCallback(async () => {
    const read = ++reads.current;
    setLoading(true);
    setError('');
    try {
      const board = await api.getBoard();
      if (read !== reads.current) return;
      setCards(boardCardsOf(board?.columns));
    } catch (failure) {
      if (read !== reads.current) return;
      setCards([]);
      setError(errorText(failure) || ProjectsTexts.boardFailed);
    } finally {
      if (read === reads.current) setLoading(false);
    }
  }, []);

  return { cards, loading, error, load };
}
