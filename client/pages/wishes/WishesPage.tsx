import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { Wish } from '../../core/api/areas/wishes';
import { cachedRead } from '../../core/api/cachedRead';
import { EmptyCard } from '../../core/cards/EmptyCard';
import { ErrorCard } from '../../core/cards/ErrorCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import { StaleBanner } from '../../core/cards/StaleBanner';
import { DialogView } from '../../core/dialogs/DialogView';
import { useDialog } from '../../core/dialogs/useDialog';
import { EventKind } from '../../core/stream/eventKinds';
import { useLiveRefresh } from '../../core/stream/useLiveRefresh';
import { DictationField } from '../../core/voice/DictationField';
import { WishCard } from './WishCard';
import { orderWishes } from './wishRules';
import { WISHES_CACHE_NAME, WishesTexts } from './wishesTexts';
import './wishes.css';

const WISH_KINDS = [EventKind.wish, EventKind.quest];

interface ListState {
  wishes: Wish[];
  firstLoad: boolean;
  error: string;
  /** When the shown list is the stored copy, the time it was read. */
  staleSince: number | null;
}

/** Wishes: long goals planned into recurring quests, with their progress. */
export function WishesPage() {
  const [list, setList] = useState<ListState>({ wishes: [], firstLoad: true, error: '', staleSince: null });
  const [text, setText] = useState('');
  const [planning, setPlanning] = useState(false);
  const [planError, setPlanError] = useState('');
  const planningNow = useRef(false);
  const dialog = useDialog();
  const { showAlert, showConfirm } = dialog;

  const load = useCallback(async () => {
    try {
      const answer = await cachedRead(WISHES_CACHE_NAME, () => api.listWishes());
      setList({ wishes: Array.isArray(answer.data) ? answer.data : [], firstLoad: false, error: '', staleSince: answer.stale ? answer.at : null });
    } catch (failure) {
      setList((current) => ({ ...current, firstLoad: false, error: errorText(failure) || WishesTexts.loadFailed }));
    }
  }, []);

  useEffect(() => {
    void load();
  }, [load]);
  useLiveRefresh(load, WISH_KINDS);

  const plan = async () => {
    const title = text.trim();
    if (title === '' || planningNow.current) return;
    planningNow.current = true;
    setPlanning(true);
    setPlanError('');
    try {
      await api.planWish(title);
      setText('');
      await load();
    } catch (failure) {
      setPlanError(errorText(failure) || WishesTexts.planFailed);
    } finally {
      planningNow.current = false;
      setPlanning(false);
    }
  };

  const act = async (change: () => Promise<unknown>) => {
    try {
      await change();
      await load();
    } catch (failure) {
      await showAlert(WishesTexts.failure(errorText(failure)));
    }
  };
  const remove = async (wish: Wish) => {
    if (await showConfirm(WishesTexts.confirmRemove, { confirmLabel: WishesTexts.remove, destructive: true })) {
      await act(() => api.deleteWish(wish.id));
    }
  };

  const shown = orderWishes(list.wishes);
  const body = () => {
    if (list.firstLoad) return <LoadingCard message={WishesTexts.loading} />;
    if (list.error !== '' && shown.length === 0) return <ErrorCard detail={list.error} onRetry={() => void load()} />;
    if (shown.length === 0) return <EmptyCard title={WishesTexts.empty} hint={WishesTexts.emptyHint} />;
    return (
      <div className="wish-grid">
        {shown.map((wish) => (
          <WishCard
            key={wish.id}
            wish={wish}
            onStatus={(status) => void act(() => api.setWishStatus(wish.id, status))}
            onDelete={() => void remove(wish)}
          />
        ))}
      </div>
    );
  };

  return (
    <section className="wishes-page">
      <form
        className="routine-form wish-form"
        onSubmit={(event) => {
          event.preventDefault();
          void plan();
        }}
      >
        <DictationField
          kind="input"
          value={text}
          placeholder={WishesTexts.placeholder}
          aria-label={WishesTexts.placeholder}
          onChange={(change) => setText(change.target.value)}
        />
        <button type="submit" className="n-btn is-primary" disabled={planning || text.trim() === ''}>
          {planning ? WishesTexts.planning : WishesTexts.plan}
        </button>
      </form>
      {planError !== '' && (
        <p className="routine-error" role="alert">
          {planError}
        </p>
      )}
      {planning && <p className="routine-empty">{WishesTexts.planningNote}</p>}
      {(list.staleSince !== null || (list.error !== '' && shown.length > 0)) && (
        <StaleBanner since={list.staleSince} onRetry={() => void load()} />
      )}
      {body()}
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </section>
  );
}
