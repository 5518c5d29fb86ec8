import type { BoardCard } from '../../core/api/areas/board';
import { cardOptionText, idText } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

export interface LinkCardPanelProps {
  cards: BoardCard[];
  loading: boolean;
  /** Empty unless the board read failed. */
  error: string;
  chosenId: string;
  busy: boolean;
  onChoose(id: string): void;
  onReload(): void;
  onLink(): void;
  onCancel(): void;
}

/** Adopting a card of the general board: the cards not yet in the project, one to choose. */
export function LinkCardPanel({ cards, loading, error, chosenId, busy, onChoose, onReload, onLink, onCancel }: LinkCardPanelProps) {
  return (
    <div className="projects-form n-card">
      <header className="projects-head">
        <h4>{ProjectsTexts.linkTitle}</h4>
        <button type="button" className="n-btn n-btn-ghost" onClick={onReload} disabled={loading}>
          {ProjectsTexts.refreshCards}
        </button>
      </header>
      {loading && <p role="status">{ProjectsTexts.loadingCards}</p>}
      {error !== '' && (
        <div role="alert">
          <p>{ProjectsTexts.boardFailedWith(error)}</p>
          <button type="button" className="n-btn n-btn-ghost" onClick={onReload}>
            {ProjectsTexts.retry}
          </button>
        </div>
      )}
      {!loading && error === '' && cards.length === 0 && <p className="muted">{ProjectsTexts.noCards}</p>}
      <label>
        <span>{ProjectsTexts.linkChoice}</span>
        <select className="n-input" value={chosenId} onChange={(event) => onChoose(event.target.value)}>
          <option value="">{ProjectsTexts.linkEmptyOption}</option>
          {cards.map((card) => (
            <option key={idText(card.id)} value={idText(card.id)}>
              {cardOptionText(card)}
            </option>
          ))}
        </select>
      </label>
      <p className="muted">{ProjectsTexts.linkNote}</p>
      <div className="projects-form-row">
        <button type="button" className="n-btn" disabled={chosenId === '' || busy} onClick={onLink}>
          {busy ? ProjectsTexts.linking : ProjectsTexts.linkSelected}
        </button>
        <button type="button" className="n-btn n-btn-ghost" onClick={onCancel} disabled={busy}>
          {ProjectsTexts.cancel}
        </button>
      </div>
    </div>
  );
}
