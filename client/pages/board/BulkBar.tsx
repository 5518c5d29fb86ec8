import type { BoardLabel, BulkAction } from '../../core/api/areas/board';
import { BoardTexts, selectedCount } from './boardTexts';

export interface BulkBarProps {
  count: number;
  columnNames: readonly string[];
  labels: readonly BoardLabel[];
  due: string;
  onDue(text: string): void;
  running: boolean;
  onAction(action: BulkAction): void;
  onArchive(): void;
  onClear(): void;
}

/** The selection's actions, fixed at the bottom while at least one card is selected. */
export function BulkBar(props: BulkBarProps) {
  const { running } = props;
  const labelOptions = props.labels.map((label) => (
    <option key={label.id || label.name} value={label.name}>
      {label.name}
    </option>
  ));
  return (
    <div className="board-bulk n-card" role="toolbar" aria-label={BoardTexts.enterBulk}>
      <strong>{selectedCount(props.count)}</strong>
      <span className="board-bulk-group">
        {BoardTexts.bulkMove}
        {props.columnNames.map((name) => (
          <button key={name} type="button" className="n-btn" disabled={running} onClick={() => props.onAction({ move_to: name })}>
            {name}
          </button>
        ))}
      </span>
      <select
        className="n-input"
        aria-label={BoardTexts.bulkAddLabel}
        value=""
        disabled={running}
        onChange={(event) => event.target.value && props.onAction({ add_label: event.target.value })}
      >
        <option value="">{BoardTexts.bulkAddLabel}</option>
        {labelOptions}
      </select>
      <select
        className="n-input"
        aria-label={BoardTexts.bulkRemoveLabel}
        value=""
        disabled={running}
        onChange={(event) => event.target.value && props.onAction({ remove_label: event.target.value })}
      >
        <option value="">{BoardTexts.bulkRemoveLabel}</option>
        {labelOptions}
      </select>
      <input
        type="date"
        className="n-input"
        aria-label={BoardTexts.bulkDueDate}
        value={props.due}
        disabled={running}
        onChange={(event) => props.onDue(event.target.value)}
      />
      <button type="button" className="n-btn" disabled={running || props.due === ''} onClick={() => props.onAction({ due: props.due })}>
        {BoardTexts.bulkDue}
      </button>
      <button
        type="button"
        className="n-btn n-btn-ghost"
        title={BoardTexts.bulkClearDueTitle}
        disabled={running}
        onClick={() => props.onAction({ clear_due: true })}
      >
        {BoardTexts.bulkClearDue}
      </button>
      <button type="button" className="n-btn n-btn-danger" disabled={running} onClick={props.onArchive}>
        <span aria-hidden="true">▤</span>
        {BoardTexts.bulkArchive}
      </button>
      {running && <span className="n-spinner" role="status" aria-label="Executando" />}
      <button type="button" className="link-btn" disabled={running} onClick={props.onClear}>
        {BoardTexts.bulkClear}
      </button>
    </div>
  );
}
