import type { BoardCard, BoardLabel } from '../../../core/api/areas/board';
import { CardEditorTexts, removeLabelName } from './cardEditorTexts';
import { LabelPicker } from './LabelPicker';
import { useCardLabels } from './useCardLabels';

export interface LabelsFieldProps {
  card: BoardCard;
  boardLabels: readonly BoardLabel[];
  onLabelsChanged(): void;
  onRefreshLabels(): void;
  showAlert(message: string): Promise<unknown>;
}

/** The card's label chips, each removable, and the picker that adds one. */
export function LabelsField(props: LabelsFieldProps) {
  const labels = useCardLabels(props);
  return (
    <div className="card-editor-field">
      <span className="n-kicker">{CardEditorTexts.labels}</span>
      <div className="card-editor-chips">
        {labels.labels.length === 0 && <span className="card-editor-note">{CardEditorTexts.noLabels}</span>}
        {labels.labels.map((label) => (
          <span key={label.id} className="n-chip n-chip-accent card-editor-chip">
            {label.name}
            <button
              type="button"
              className="card-editor-chip-remove"
              aria-label={removeLabelName(label.name)}
              onClick={() => void labels.remove(label)}
            >
              ×
            </button>
          </span>
        ))}
      </div>
      <LabelPicker
        labels={props.boardLabels}
        selected={labels.labels}
        onSelect={labels.add}
        onRefresh={props.onRefreshLabels}
        busy={labels.adding}
      />
    </div>
  );
}
