import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { BoardCard, BoardColumn, BoardLabel, BoardStats, MoveSource } from '../../core/api/areas/board';
import { cachedRead } from '../../core/api/cachedRead';
import { errorText } from '../../core/api/apiError';
import { insertCard, placeMoved, placeOf, replaceCard, withoutCard } from './boardMoves';
import { moveFailed, movedToast } from './boardTexts';

const BOARD_CACHE_NAME = 'board';

export interface BoardData {
  columns: BoardColumn[];
  canFinalizeSprint: boolean;
  labels: BoardLabel[];
  stats: BoardStats | null;
  stamina: number | null;
  staminaMax: number | null;
  /** True until the first board load ends. */
  loading: boolean;
  error: string;
  /** When the shown columns were read, if they are the stored copy. */
  staleSince: number | null;
  /** Card ids whose move is on its way. */
  moving: ReadonlySet<string>;
}

export interface BoardFeedback {
  say(text: string): void;
  showAlert(message: string): Promise<unknown>;
}

const finite = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

/** The board's server data and the writes that change it in place before the server confirms. */
export function useBoardData({ say, showAlert }: BoardFeedback) {
  const [columns, setColumns] = useState<BoardColumn[]>([]);
  const [canFinalizeSprint, setCanFinalizeSprint] = useState(false);
  const [labels, setLabels] = useState<BoardLabel[]>([]);
  const [stats, setStats] = useState<BoardStats | null>(null);
  const [stamina, setStamina] = useState<{ current: number | null; max: number | null }>({ current: null, max: null });
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [staleSince, setStaleSince] = useState<number | null>(null);
  const [moving, setMoving] = useState<ReadonlySet<string>>(new Set());
  const movingRef = useRef(new Set<string>());
  const columnsRef = useRef(columns);
  columnsRef.current = columns;
  const loadCount = useRef(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const setMovingCard = useCallback((cardId: string, on: boolean) => {
    if (on) movingRef.current.add(cardId);
    else movingRef.current.delete(cardId);
    setMoving(new Set(movingRef.current));
  }, []);

  const loadBoard = useCallback(async () => {
    const ticket = ++loadCount.current;
    try {
      const answer = await cachedRead(BOARD_CACHE_NAME, api.getBoard);
      if (ticket !== loadCount.current || !mounted.current) return;
      // An answer read before a move was confirmed must not undo the card's new place.
      if (movingRef.current.size === 0) setColumns(answer.data?.columns ?? []);
      setCanFinalizeSprint(answer.data?.can_finalize_sprint === true);
      setStaleSince(answer.stale ? answer.at : null);
      setError('');
    } catch (failure) {
      if (ticket !== loadCount.current || !mounted.current) return;
      setError(errorText(failure));
    } finally {
      if (ticket === loadCount.current && mounted.current) setLoading(false);
    }
  }, []);

  const loadSideData = useCallback(async () => {
    const [labelAnswer, statsAnswer, profileAnswer] = await Promise.allSettled([
      api.listBoardLabels(),
      api.getBoardStats(),
      api.getGameProfile(),
    ]);
    if (!mounted.current) return;
    if (labelAnswer.status === 'fulfilled') setLabels(Array.isArray(labelAnswer.value) ? labelAnswer.value : []);
    if (statsAnswer.status === 'fulfilled') setStats(statsAnswer.value ?? null);
    if (profileAnswer.status === 'fulfilled') {
      setStamina({ current: finite(profileAnswer.value?.stamina_current), max: finite(profileAnswer.value?.stamina_max) });
    }
  }, []);

  const reloadAll = useCallback(() => Promise.all([loadBoard(), loadSideData()]), [loadBoard, loadSideData]);

  const retryBoard = useCallback(() => {
    setLoading(true);
    void loadBoard();
  }, [loadBoard]);

  const move = useCallback(
    async (card: BoardCard, target: string, source: MoveSource = 'drag_drop') => {
      const shown = columnsRef.current;
      if (card.list === target || movingRef.current.has(card.id)) return;
      if (!shown.some((column) => column.name === target)) return;
      setMovingCard(card.id, true);
      const before = placeOf(shown, card.id);
      setColumns((current) => placeMoved(current, card, target));
      try {
        const answer = await api.moveCard(card.id, { list: target, source, pos: 'top' });
        if (answer && typeof answer.id === 'string' && answer.id !== '') {
          const confirmed = answer as BoardCard;
          setColumns((current) => replaceCard(current, confirmed));
        }
        say(movedToast(card.title, target));
      } catch (failure) {
        setColumns((current) => insertCard(current, card, before?.column ?? card.list, before?.index ?? 0));
        void showAlert(moveFailed(errorText(failure)));
      } finally {
        setMovingCard(card.id, false);
        void loadBoard();
      }
    },
    [loadBoard, say, setMovingCard, showAlert],
  );

  const putCreated = useCallback((card: BoardCard, column: string, staminaLeft: number | null) => {
    setColumns((current) => insertCard(current, card, column));
    if (staminaLeft !== null) setStamina((current) => ({ ...current, current: staminaLeft }));
  }, []);

  const dropCard = useCallback((cardId: string) => setColumns((current) => withoutCard(current, cardId)), []);

  const data: BoardData = {
    columns,
    canFinalizeSprint,
    labels,
    stats,
    stamina: stamina.current,
    staminaMax: stamina.max,
    loading,
    error,
    staleSince,
    moving,
  };
  return { data, loadBoard, loadSideData, reloadAll, retryBoard, move, putCreated, dropCard };
}
