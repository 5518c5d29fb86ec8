import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { PointerEvent } from 'react';
import type { BoardCard, BulkAction, MoveSource } from '../../core/api/areas/board';
import { ErrorCard } from '../../core/cards/ErrorCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import { StaleBanner } from '../../core/cards/StaleBanner';
import { DialogView } from '../../core/dialogs/DialogView';
import { useDialog } from '../../core/dialogs/useDialog';
import { EventKind } from '../../core/stream/eventKinds';
import { useLiveRefresh } from '../../core/stream/useLiveRefresh';
import { useTimedToast } from '../../core/toast/useTimedToast';
import { BoardColumnView } from './BoardColumnView';
import { BoardToolbar } from './BoardToolbar';
import { BulkBar } from './BulkBar';
import { CardFace } from './CardFace';
import { CreateCardForm } from './CreateCardForm';
import { StatsStrip } from './StatsStrip';
import { allCards, cardsOf, labelChips, overdueCount, visibleCards } from './boardFilter';
import type { SortKey } from './boardFilter';
import { neighbourColumn } from './boardMoves';
import { storeSortKey, storedSortKey } from './boardSort';
import { BoardTexts, FINALIZE_SPRINT, bulkArchiveConfirm, finalizeSprintConfirm } from './boardTexts';
import { CardDrag } from './cardDrag';
import type { DragView } from './cardDrag';
import type { RenderCardEditor } from './cardEditorSlot';
import { DONE_COLUMN } from './cardFacts';
import { CARD_ATTRIBUTE } from './dragOptions';
import { useBoardData } from './useBoardData';
import { useBoardWrites } from './useBoardWrites';
import './board.css';

/** Stream kinds after which the board reads itself again. */
export const BOARD_EVENT_KINDS = [EventKind.card, EventKind.label, EventKind.sprint, EventKind.pomodoro, EventKind.stamina];
const NOW_TICK_MS = 60_000;
const BOARD_TOAST_MS = 5000;

export interface BoardPageProps {
  /** Hands the sprint's finalisation to the assistant; without it the button stays disabled. */
  onFinalizeSprint?: () => void;
  /** Opens the focus start dialog on a card, or the task hunt list with null. */
  openPicker(card: BoardCard | null): void;
  /** Shows the card editor for the open card; without it a click only marks the card open. */
  renderCardEditor?: RenderCardEditor;
}

export function BoardPage({ onFinalizeSprint, openPicker, renderCardEditor }: BoardPageProps) {
  const dialog = useDialog();
  const { showAlert, showConfirm } = dialog;
  const { toast, say } = useTimedToast(BOARD_TOAST_MS);
  const board = useBoardData({ say, showAlert });
  const { data, loadBoard, loadSideData, reloadAll, move } = board;
  const writes = useBoardWrites({ say, showAlert, showConfirm, loadBoard, putCreated: board.putCreated, dropCard: board.dropCard });

  const [label, setLabel] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const [overdueOnly, setOverdueOnly] = useState(false);
  const [sort, setSort] = useState<SortKey>(storedSortKey);
  const [bulk, setBulk] = useState(false);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [bulkDue, setBulkDue] = useState('');
  const [syncing, setSyncing] = useState(false);
  const [openCard, setOpenCard] = useState<BoardCard | null>(null);
  const [drag, setDrag] = useState<DragView | null>(null);
  const [now, setNow] = useState(Date.now);
  const ghost = useRef<HTMLDivElement>(null);
  const ghostAt = useRef('');
  const refocusCard = useRef<string | null>(null);

  const sync = useCallback(async () => {
    setSyncing(true);
    await reloadAll();
    setSyncing(false);
  }, [reloadAll]);

  useEffect(() => {
    void reloadAll();
    const tick = window.setInterval(() => setNow(Date.now()), NOW_TICK_MS);
    return () => window.clearInterval(tick);
  }, [reloadAll]);
  useLiveRefresh(reloadAll, BOARD_EVENT_KINDS);

  const cardDrag = useMemo(
    () =>
      new CardDrag({
        onView: setDrag,
        onPointer: (x, y) => {
          ghostAt.current = `translate(${x}px, ${y}px)`;
          if (ghost.current) ghost.current.style.transform = ghostAt.current;
        },
        onDrop: (card, target) => void move(card, target, 'drag_drop'),
      }),
    [move],
  );
  useEffect(() => () => cardDrag.dispose(), [cardDrag]);

  useEffect(() => {
    // An alert over the editor takes Escape for itself; the editor and its edits stay.
    if (openCard === null || dialog.dialog !== null) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      setOpenCard(null);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [openCard, dialog.dialog]);

  /**
   * A card moved by keyboard keeps the focus on its handle through every redraw of the move (its
   * new column, the server's answer, the reload), until the focus goes elsewhere on purpose.
   */
  useEffect(() => {
    const cardId = refocusCard.current;
    if (cardId === null) return;
    const face = Array.from(document.querySelectorAll(`[${CARD_ATTRIBUTE}]`)).find(
      (element) => element.getAttribute(CARD_ATTRIBUTE) === cardId,
    );
    const handle = face?.querySelector<HTMLElement>('.board-handle');
    const active = document.activeElement;
    if (active === handle) return;
    if (active === null || active === document.body) handle?.focus();
    else refocusCard.current = null;
  });
  useEffect(() => {
    const forget = () => {
      refocusCard.current = null;
    };
    window.addEventListener('pointerdown', forget, true);
    return () => window.removeEventListener('pointerdown', forget, true);
  }, []);

  // Drawn again on every drag target and selection change: what is read off every card is kept
  // until the cards, the filter or the clock change.
  const shown = useMemo(
    () =>
      data.columns.map((column) => ({
        name: column.name,
        cards: visibleCards(cardsOf(column), { label, search, overdueOnly, sort }, now),
      })),
    [data.columns, label, search, overdueOnly, sort, now],
  );
  const columnKey = data.columns.map((column) => column.name).join('\n');
  const columnNames = useMemo(() => (columnKey === '' ? [] : columnKey.split('\n')), [columnKey]);
  const totalCards = useMemo(() => allCards(data.columns).length, [data.columns]);
  const chips = useMemo(() => labelChips(data.columns), [data.columns]);
  const overdue = useMemo(() => overdueCount(data.columns, now), [data.columns, now]);
  const doneCount = cardsOf(data.columns.find((column) => column.name === DONE_COLUMN) ?? { id: '', name: '' }).length;

  const chooseSort = (key: SortKey) => {
    setSort(key);
    storeSortKey(key);
  };
  const leaveBulk = () => {
    setBulk(false);
    setSelected(new Set());
    setBulkDue('');
  };
  const toggleSelected = (ids: readonly string[], on: boolean) =>
    setSelected((current) => {
      const next = new Set(current);
      for (const id of ids) {
        if (on) next.add(id);
        else next.delete(id);
      }
      return next;
    });

  const startHunt = (card: BoardCard | null) => {
    setOpenCard(null);
    openPicker(card);
  };
  const clickCard = (card: BoardCard) => {
    if (bulk) {
      toggleSelected([card.id], !selected.has(card.id));
      return;
    }
    if (renderCardEditor) setOpenCard(card);
    void loadSideData();
  };
  const pressCard = (card: BoardCard, event: PointerEvent<HTMLElement>) => {
    if (bulk || data.moving.has(card.id)) return;
    cardDrag.arm(card, event.nativeEvent, event.currentTarget);
  };
  const keyMove = (card: BoardCard, step: -1 | 1) => {
    const target = neighbourColumn(data.columns, card, step);
    if (target === null) return;
    refocusCard.current = card.id;
    void move(card, target, 'keyboard');
  };
  const moveCard = (card: BoardCard, column: string, source: MoveSource) => void move(card, column, source);

  /** Card handlers that keep their identity across renders and always run the latest logic. */
  const latest = useRef({ pressCard, keyMove, moveCard, clickCard, startHunt });
  latest.current = { pressCard, keyMove, moveCard, clickCard, startHunt };
  const cardHandlers = useMemo(
    () => ({
      onPress: (card: BoardCard, event: PointerEvent<HTMLElement>) => latest.current.pressCard(card, event),
      onKeyMove: (card: BoardCard, step: -1 | 1) => latest.current.keyMove(card, step),
      onMove: (card: BoardCard, column: string, source: MoveSource) => latest.current.moveCard(card, column, source),
      onClick: (card: BoardCard) => latest.current.clickCard(card),
      onFocusSession: (card: BoardCard) => latest.current.startHunt(card),
      clickSuppressed: () => cardDrag.clickSuppressed(),
    }),
    [cardDrag],
  );

  const runBulk = async (action: BulkAction, confirmText?: string) => {
    const ran = await writes.runBulk([...selected], action, confirmText);
    if (!ran) return;
    setSelected(new Set());
    setBulkDue('');
  };
  const finalizeSprint = async () => {
    if (doneCount === 0 || !data.canFinalizeSprint || !onFinalizeSprint) return;
    const yes = await showConfirm(finalizeSprintConfirm(doneCount), {
      title: FINALIZE_SPRINT,
      confirmLabel: FINALIZE_SPRINT,
    });
    if (yes) onFinalizeSprint();
  };

  const editor =
    openCard && renderCardEditor
      ? renderCardEditor(openCard, {
          boardLabels: data.labels,
          onClose: () => {
            setOpenCard(null);
            void reloadAll();
          },
          onSaved: () => {
            setOpenCard(null);
            void loadBoard();
          },
          onLabelsChanged: () => void reloadAll(),
          onRefreshLabels: () => void loadSideData(),
          onArchive: (card) =>
            void writes.archiveCard(card).then((gone) => {
              if (gone) setOpenCard(null);
            }),
          onStartHunt: (card) => startHunt(card),
          onComplete: (card) => {
            setOpenCard(null);
            void writes.completeCard(card);
          },
          showAlert,
        })
      : null;

  const body = () => {
    if (data.loading) return <LoadingCard message={BoardTexts.loading} />;
    if (data.error !== '' && data.columns.length === 0) {
      return <ErrorCard detail={data.error} onRetry={board.retryBoard} />;
    }
    return (
      <>
        {(data.staleSince !== null || data.error !== '') && (
          <StaleBanner since={data.staleSince} onRetry={() => void sync()} />
        )}
        <div className="board-columns">
          {shown.map(({ name, cards }) => {
            const ids = cards.map((card) => card.id);
            const allSelected = ids.length > 0 && ids.every((id) => selected.has(id));
            return (
              <BoardColumnView
                key={name}
                name={name}
                cards={cards}
                bulk={bulk}
                dropTarget={drag !== null && drag.target === name}
                allSelected={allSelected}
                onSelectAll={() => toggleSelected(ids, !allSelected)}
                onArchiveAll={() => void writes.archiveAllDone(ids)}
                createForm={
                  name !== DONE_COLUMN && !bulk ? (
                    <CreateCardForm column={name} stamina={data.stamina} onCreate={writes.createCard} />
                  ) : null
                }
                renderCard={(card) => (
                  <CardFace
                    key={card.id}
                    card={card}
                    now={now}
                    columnNames={columnNames}
                    bulk={bulk}
                    selected={selected.has(card.id)}
                    moving={data.moving.has(card.id)}
                    {...cardHandlers}
                  />
                )}
              />
            );
          })}
        </div>
        {data.stats && <StatsStrip stats={data.stats} />}
      </>
    );
  };

  return (
    <div className={drag ? 'board-page is-dragging' : 'board-page'}>
      <BoardToolbar
        chips={chips}
        totalCards={totalCards}
        activeLabel={label}
        onLabel={setLabel}
        stamina={data.stamina}
        staminaMax={data.staminaMax}
        weekCompleted={data.stats ? (data.stats.cards_completed_week ?? 0) : null}
        canFinalizeSprint={data.canFinalizeSprint}
        doneCount={doneCount}
        finalizeAvailable={onFinalizeSprint !== undefined}
        onFinalizeSprint={() => void finalizeSprint()}
        onHunt={() => startHunt(null)}
        syncing={syncing}
        onSync={() => void sync()}
        search={search}
        onSearch={setSearch}
        overdue={overdue}
        overdueOnly={overdueOnly}
        onOverdueOnly={setOverdueOnly}
        sort={sort}
        onSort={chooseSort}
        bulk={bulk}
        onBulk={(on) => (on ? setBulk(true) : leaveBulk())}
      />
      {body()}
      {bulk && selected.size > 0 && (
        <BulkBar
          count={selected.size}
          columnNames={columnNames}
          labels={data.labels}
          due={bulkDue}
          onDue={setBulkDue}
          running={writes.bulkRunning}
          onAction={(action) => void runBulk(action)}
          onArchive={() => void runBulk({ archive: true }, bulkArchiveConfirm(selected.size))}
          onClear={() => setSelected(new Set())}
        />
      )}
      {drag && (
        <div ref={ghost} className="board-ghost" style={{ transform: ghostAt.current }} aria-hidden="true">
          {drag.card.title}
        </div>
      )}
      {editor}
      {/* The live region is on the page before any toast, so that screen readers announce each one. */}
      <div role="status">
        {toast !== '' && (
          <div className="board-toast n-card">
            <span className="n-kicker">{BoardTexts.toastHead}</span>
            <p>{toast}</p>
          </div>
        )}
      </div>
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </div>
  );
}
