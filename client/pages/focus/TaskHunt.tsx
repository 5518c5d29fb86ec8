import { useState } from 'react';
import { EmptyCard } from '../../core/cards/EmptyCard';
import { ErrorCard } from '../../core/cards/ErrorCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import { HuntTaskButton } from './HuntTaskButton';
import { readSortMode, SORT_MODES, sortHuntTasks, writeSortMode } from './huntList';
import type { HuntTask, SortMode } from './huntList';
import { useHuntCards } from './useHuntCards';

/** The user's open tasks to start a focus session on, in the order they choose. */
export function TaskHunt({ onPick }: { onPick(task: HuntTask): void }) {
  const { tasks, loading, error, reload } = useHuntCards();
  const [sort, setSort] = useState<SortMode>(readSortMode);

  if (loading && tasks.length === 0) return <LoadingCard message="tevra carrega suas tarefas…" />;
  if (error && tasks.length === 0) return <ErrorCard detail={error} onRetry={reload} />;

  const chooseSort = (mode: SortMode) => {
    writeSortMode(mode);
    setSort(mode);
  };
  const now = new Date(Date.now());
  return (
    <div className="hunt">
      <div className="hunt-head">
        <span className="hunt-count">{tasks.length} tarefas: escolha uma para começar</span>
        <select
          className="n-input hunt-sort"
          aria-label="Ordenar tarefas"
          value={sort}
          onChange={(event) => chooseSort(event.target.value as SortMode)}
        >
          {SORT_MODES.map((mode) => (
            <option key={mode.id} value={mode.id}>
              {mode.label}
            </option>
          ))}
        </select>
        <button type="button" className="n-btn" onClick={reload}>
          Atualizar
        </button>
      </div>
      {error && <p className="hunt-error">{error}</p>}
      {tasks.length === 0 ? (
        <EmptyCard title="Nenhuma tarefa disponível." hint="Adicione uma tarefa ao quadro para iniciar uma sessão de foco." />
      ) : (
        <div className="hunt-list">
          {sortHuntTasks(tasks, sort).map((task) => (
            <HuntTaskButton key={`${task.listKey}:${task.id}`} task={task} now={now} onPick={onPick} />
          ))}
        </div>
      )}
    </div>
  );
}
