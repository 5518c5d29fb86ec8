import { useEffect, useState } from 'react';
import { api } from '../../core/api/api';
import { EmptyCard } from '../../core/cards/EmptyCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import type { DialogState } from '../../core/dialogs/useDialog';
import type { Quest } from '../../core/game/gameRecords';
import { QuestCard } from './QuestCard';
import { RecurringPanel } from './RecurringPanel';
import { RoutinesTexts } from './routinesTexts';
import { useRecurringPanel } from './useRecurringPanel';

type Tab = 'active' | 'recurring' | 'completed' | 'failed';
const TABS: readonly Tab[] = ['active', 'recurring', 'completed', 'failed'];
const EMPTY_TEXTS: Record<Exclude<Tab, 'recurring'>, readonly [string, string]> = {
  active: RoutinesTexts.emptyActive,
  completed: RoutinesTexts.emptyCompleted,
  failed: RoutinesTexts.emptyFailed,
};

const orEmpty = async <T,>(read: Promise<T[] | null>): Promise<T[]> => {
  try {
    return (await read) ?? [];
  } catch {
    return [];
  }
};

/** The quest register: active, completed and failed quests, and the recurring panel. */
export function QuestRegister({ dialog }: { dialog: Pick<DialogState, 'showConfirm'> }) {
  const [tab, setTab] = useState<Tab>('recurring');
  const [loading, setLoading] = useState(true);
  const [quests, setQuests] = useState<Record<Exclude<Tab, 'recurring'>, Quest[]>>({ active: [], completed: [], failed: [] });
  const [expanded, setExpanded] = useState<string | null>(null);
  const panel = useRecurringPanel([]);
  const { setQuests: setRecurring } = panel;

  useEffect(() => {
    let live = true;
    void Promise.all([
      orEmpty(api.listQuests('ACTIVE')),
      orEmpty(api.listQuests('COMPLETED')),
      orEmpty(api.listQuests('FAILED')),
      orEmpty(api.listRecurringQuests()),
    ]).then(([active, completed, failed, recurring]) => {
      if (!live) return;
      setQuests({ active, completed, failed });
      setRecurring(recurring);
      setLoading(false);
    });
    return () => {
      live = false;
    };
  }, [setRecurring]);

  if (loading) return <LoadingCard message={RoutinesTexts.registerLoading} />;

  const count = (which: Tab) => (which === 'recurring' ? panel.quests.length : quests[which].length);
  const points = quests.active.reduce((sum, quest) => sum + (quest.reward_exp ?? 0), 0);
  const now = Date.now();

  const body = () => {
    if (tab === 'recurring') return <RecurringPanel panel={panel} dialog={dialog} />;
    const list = quests[tab];
    if (list.length === 0) return <EmptyCard title={EMPTY_TEXTS[tab][0]} hint={EMPTY_TEXTS[tab][1]} />;
    return (
      <div className="quest-grid">
        {list.map((quest) => (
          <QuestCard
            key={quest.id}
            quest={quest}
            now={now}
            expanded={expanded === quest.id}
            onToggle={() => setExpanded((open) => (open === quest.id ? null : quest.id))}
          />
        ))}
      </div>
    );
  };

  return (
    <div className="quest-register">
      <div className="quest-tabs" role="tablist">
        {TABS.map((which) => (
          <button key={which} type="button" role="tab" aria-selected={tab === which} className={tab === which ? 'quest-tab is-active' : 'quest-tab'} onClick={() => setTab(which)}>
            {RoutinesTexts.tabs[which]}
            {count(which) > 0 && <span className="quest-badge">{count(which)}</span>}
          </button>
        ))}
      </div>
      {body()}
      <p className="quest-totals">
        {RoutinesTexts.totals(quests.active.length, panel.quests.length, quests.completed.length, quests.failed.length, points)}
      </p>
    </div>
  );
}

