import type { LabelChip, SortKey } from './boardFilter';
import { SORT_KEYS } from './boardFilter';
import { BoardTexts, energyText, finalizeSprintTitle, overdueToggle } from './boardTexts';

export interface BoardToolbarProps {
  chips: readonly LabelChip[];
  totalCards: number;
  activeLabel: string | null;
  onLabel(name: string | null): void;
  stamina: number | null;
  staminaMax: number | null;
  weekCompleted: number | null;
  canFinalizeSprint: boolean;
  doneCount: number;
  finalizeAvailable: boolean;
  onFinalizeSprint(): void;
  onHunt(): void;
  syncing: boolean;
  onSync(): void;
  search: string;
  onSearch(text: string): void;
  overdue: number;
  overdueOnly: boolean;
  onOverdueOnly(on: boolean): void;
  sort: SortKey;
  onSort(key: SortKey): void;
  bulk: boolean;
  onBulk(on: boolean): void;
}

export function BoardToolbar(props: BoardToolbarProps) {
  const finalizeDisabled = props.doneCount === 0 || !props.finalizeAvailable;
  return (
    <div className="board-toolbar">
      <div className="board-toolbar-row">
        <div className="board-chips" role="group" aria-label="Labels">
          <button
            type="button"
            className={props.activeLabel === null ? 'n-chip board-chip is-on' : 'n-chip board-chip'}
            aria-pressed={props.activeLabel === null}
            onClick={() => props.onLabel(null)}
          >
            {BoardTexts.allChip} <span className="board-chip-count">{props.totalCards}</span>
          </button>
          {props.chips.map((chip) => {
            const on = chip.name === props.activeLabel;
            return (
              <button
                key={chip.name}
                type="button"
                className={on ? 'n-chip board-chip is-on' : 'n-chip board-chip'}
                aria-pressed={on}
                onClick={() => props.onLabel(on ? null : chip.name)}
              >
                {chip.name} <span className="board-chip-count">{chip.count}</span>
              </button>
            );
          })}
        </div>
        {props.stamina !== null && (
          <span className="board-energy">{energyText(props.stamina, props.staminaMax, props.weekCompleted)}</span>
        )}
        <div className="board-toolbar-actions">
          {props.canFinalizeSprint && (
            <button
              type="button"
              className="n-btn board-strong"
              disabled={finalizeDisabled}
              title={props.doneCount > 0 ? finalizeSprintTitle(props.doneCount) : BoardTexts.finalizeSprintEmpty}
              onClick={props.onFinalizeSprint}
            >
              <span aria-hidden="true">⚑</span>
              {BoardTexts.finalizeSprint}
            </button>
          )}
          <button type="button" className="n-btn" onClick={props.onHunt}>
            <span aria-hidden="true">◎</span>
            {BoardTexts.hunt}
          </button>
          <button type="button" className="n-btn" disabled={props.syncing} onClick={props.onSync}>
            <span className={props.syncing ? 'board-sync-icon is-turning' : 'board-sync-icon'} aria-hidden="true">
              ⟳
            </span>
            {BoardTexts.sync}
          </button>
        </div>
      </div>
      <div className="board-toolbar-row">
        <div className="board-search">
          <input
            type="search"
            className="n-input"
            placeholder={BoardTexts.searchPlaceholder}
            aria-label={BoardTexts.searchPlaceholder}
            value={props.search}
            onChange={(event) => props.onSearch(event.target.value)}
          />
          {props.search !== '' && (
            <button type="button" className="board-search-clear" aria-label={BoardTexts.clearSearch} onClick={() => props.onSearch('')}>
              ×
            </button>
          )}
        </div>
        {props.overdue > 0 && (
          <button
            type="button"
            className={props.overdueOnly ? 'n-chip board-overdue is-on' : 'n-chip board-overdue'}
            aria-pressed={props.overdueOnly}
            title={BoardTexts.overdueTitle}
            onClick={() => props.onOverdueOnly(!props.overdueOnly)}
          >
            {overdueToggle(props.overdue)}
          </button>
        )}
        <div className="board-sorts" role="group" aria-label="Ordenar">
          {SORT_KEYS.map((key) => (
            <button
              key={key}
              type="button"
              className={key === props.sort ? 'n-chip board-chip is-on' : 'n-chip board-chip'}
              aria-pressed={key === props.sort}
              onClick={() => props.onSort(key)}
            >
              {BoardTexts.sortLabels[key]}
            </button>
          ))}
        </div>
        <button type="button" className={props.bulk ? 'n-btn board-strong' : 'n-btn'} onClick={() => props.onBulk(!props.bulk)}>
          {props.bulk ? BoardTexts.leaveBulk : BoardTexts.enterBulk}
        </button>
      </div>
    </div>
  );
}
