import { useId, useRef, useState } from 'react';
import { api } from '../../../core/api/api';
import type { BoardCard } from '../../../core/api/areas/board';
import { errorText } from '../../../core/api/apiError';
import { validationIssues } from '../../../core/api/validationIssues';
import { useDialogFocus } from '../../../core/dialogs/useDialogFocus';
import type { CardEditorCallbacks } from '../cardEditorSlot';
import { CARD_ATTRIBUTE, CARD_TITLE_CLASS } from '../dragOptions';
import { DIFFICULTIES, DONE_COLUMN, minutesText } from '../cardFacts';
import { changeSet, initialDraft, placeIssues, singleLineTitle, titleRows } from './cardEditorRules';
import type { CardDraft, DraftIssues } from './cardEditorRules';
import { CardEditorTexts, investedText, saveFailed } from './cardEditorTexts';
import { DescriptionField } from './DescriptionField';
import { FieldIssues } from './FieldIssues';
import { LabelsField } from './LabelsField';
import './cardEditor.css';

export interface CardModalProps extends CardEditorCallbacks {
  card: BoardCard;
}

/** The title on the card's face, which opens the editor and takes the focus back when it closes. */
function cardFaceTitle(cardId: string): HTMLElement | null {
  const face = Array.from(document.querySelectorAll<HTMLElement>(`[${CARD_ATTRIBUTE}]`)).find(
    (element) => element.getAttribute(CARD_ATTRIBUTE) === cardId,
  );
  return face?.querySelector<HTMLElement>(`.${CARD_TITLE_CLASS}`) ?? null;
}

/**
 * The editor of one board card. Edits stay here until "Salvar", which sends only what changed;
 * labels are written at once, since the server keeps them apart from the card's fields.
 */
export function CardModal(props: CardModalProps) {
  const { card, showAlert } = props;
  const [draft, setDraft] = useState<CardDraft>(() => initialDraft(card));
  const [saving, setSaving] = useState(false);
  const [issues, setIssues] = useState<DraftIssues>({});
  const dialog = useRef<HTMLElement>(null);
  const titleField = useRef<HTMLTextAreaElement>(null);
  const onTab = useDialogFocus(dialog, { initial: titleField, returnTo: () => cardFaceTitle(card.id) });
  const ids = useId();
  const titleId = `${ids}-title`;
  const inDone = card.list === DONE_COLUMN;
  const minutes = card.minutes ?? 0;

  const issuesId = (field: keyof CardDraft) => `${ids}-${field}-issues`;
  /** Marks a field the server refused, naming its messages as the field's description. */
  const refused = (field: keyof CardDraft) =>
    issues[field] ? { 'aria-invalid': true, 'aria-describedby': issuesId(field) } : {};

  // Editing a field the server refused takes its messages away: they were about the old value.
  const edit = (changes: Partial<CardDraft>) => {
    setDraft((current) => ({ ...current, ...changes }));
    setIssues((current) => {
      const left = { ...current };
      for (const field of Object.keys(changes) as (keyof CardDraft)[]) delete left[field];
      return left;
    });
  };

  const save = async () => {
    const changes = changeSet(card, draft);
    setSaving(true);
    setIssues({});
    try {
      if (Object.keys(changes).length > 0) await api.updateCard(card.id, changes);
    } catch (failure) {
      setSaving(false);
      // A validation refusal is shown beside the fields it names; what names no field is told at once.
      const { byField, elsewhere } = placeIssues(validationIssues(failure));
      setIssues(byField);
      if (elsewhere.length > 0) await showAlert(saveFailed(elsewhere.join(' ')));
      else if (Object.keys(byField).length === 0) await showAlert(saveFailed(errorText(failure)));
      return;
    }
    props.onSaved();
  };

  return (
    <div className="qv-overlay-layer card-editor-layer">
      <div className="qv-overlay-backdrop" data-testid="card-editor-backdrop" onClick={props.onClose} />
      <section
        ref={dialog}
        className="card-editor n-card n-corners"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        onKeyDown={onTab}
      >
        <header className="card-editor-head">
          <h2 id={titleId} className="n-kicker">
            {CardEditorTexts.dialogLabel}
          </h2>
          <button type="button" className="qv-dialog-close" aria-label={CardEditorTexts.close} onClick={props.onClose}>
            ×
          </button>
        </header>

        <textarea
          ref={titleField}
          className="n-input card-editor-title"
          aria-label={CardEditorTexts.titleLabel}
          rows={titleRows(draft.title)}
          value={draft.title}
          onChange={(event) => edit({ title: singleLineTitle(event.target.value) })}
          {...refused('title')}
        />
        <FieldIssues id={issuesId('title')} messages={issues.title} />

        <div className="card-editor-field">
          <span className="n-kicker" id={`${ids}-difficulty`}>
            {CardEditorTexts.difficulty}
          </span>
          <div className="board-difficulties" role="group" aria-labelledby={`${ids}-difficulty`} {...refused('difficulty')}>
            {DIFFICULTIES.map((value) => (
              <button
                key={value}
                type="button"
                className={value === draft.difficulty ? 'board-difficulty-pick is-on' : 'board-difficulty-pick'}
                aria-pressed={value === draft.difficulty}
                onClick={() => edit({ difficulty: value })}
              >
                {value}
              </button>
            ))}
          </div>
          <FieldIssues id={issuesId('difficulty')} messages={issues.difficulty} />
        </div>

        <div className="card-editor-field">
          <label className="n-kicker" htmlFor={`${ids}-due`}>
            {CardEditorTexts.deadline}
          </label>
          <div className="card-editor-row">
            <input
              id={`${ids}-due`}
              type="date"
              className="n-input card-editor-date"
              value={draft.due}
              onChange={(event) => edit({ due: event.target.value })}
              {...refused('due')}
            />
            {draft.due !== '' && (
              <button type="button" className="n-btn n-btn-ghost" onClick={() => edit({ due: '' })}>
                {CardEditorTexts.clearDeadline}
              </button>
            )}
            <span className="card-editor-note">{CardEditorTexts.deadlineNote}</span>
          </div>
          <FieldIssues id={issuesId('due')} messages={issues.due} />
        </div>

        <LabelsField {...props} />

        <DescriptionField
          value={draft.desc}
          onChange={(desc) => edit({ desc })}
          hadDescription={(card.desc ?? '') !== ''}
          issues={issues.desc}
        />

        {minutes > 0 && (
          <p className="card-editor-note card-editor-minutes">
            <span aria-hidden="true">◷</span>
            {investedText(minutesText(minutes))}
          </p>
        )}

        <footer className="card-editor-actions">
          <button type="button" className="n-btn n-btn-danger" onClick={() => props.onArchive(card)}>
            <span aria-hidden="true">⌫</span>
            {CardEditorTexts.archive}
          </button>
          {!inDone && (
            <>
              <button type="button" className="n-btn" onClick={() => props.onStartHunt(card)}>
                <span aria-hidden="true">▶</span>
                {CardEditorTexts.focus}
              </button>
              <button
                type="button"
                className="n-btn"
                title={CardEditorTexts.completeTitle}
                onClick={() => props.onComplete(card)}
              >
                <span aria-hidden="true">✓</span>
                {CardEditorTexts.complete}
              </button>
            </>
          )}
          <button type="button" className="n-btn n-btn-primary card-editor-save" disabled={saving} onClick={() => void save()}>
            {saving ? <span className="n-spinner" aria-hidden="true" /> : <span aria-hidden="true">⤓</span>}
            {CardEditorTexts.save}
          </button>
        </footer>
      </section>
    </div>
  );
}
