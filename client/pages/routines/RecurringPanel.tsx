import type { DialogState } from '../../core/dialogs/useDialog';
import { DictationField } from '../../core/voice/DictationField';
import { RecurringCard } from './RecurringCard';
import { RefineDialog } from './RefineDialog';
import { SuggestionCard } from './SuggestionCard';
import { RECURRING_STATUSES, recurringStatusChip } from '../../core/game/routineLabels';
import { RoutinesTexts } from './routinesTexts';
import type { RecurringPanelState } from './useRecurringPanel';

interface RecurringPanelProps {
  panel: RecurringPanelState;
  dialog: Pick<DialogState, 'showConfirm'>;
}

/** Recurring quests: the generator with its suggestions, the status filter and the quests. */
export function RecurringPanel({ panel, dialog }: RecurringPanelProps) {
  const { form } = panel;
  const confirmDelete = async (questId: string) => {
    const quest = panel.quests.find((item) => item.id === questId);
    if (!quest) return;
    const yes = await dialog.showConfirm(RoutinesTexts.confirmRemove, { confirmLabel: RoutinesTexts.remove, destructive: true });
    if (yes) await panel.remove(quest);
  };

  return (
    <div className="recurring-panel">
      <div className="recurring-head">
        <h3>{RoutinesTexts.panelHead}</h3>
        <button type="button" className="n-btn" aria-expanded={panel.formShown} onClick={panel.toggleForm}>
          {RoutinesTexts.newRoutine}
        </button>
      </div>
      {panel.error !== '' && (
        <p className="routine-error" role="alert">
          {panel.error}
        </p>
      )}
      {panel.formShown && (
        <form
          className="routine-form"
          onSubmit={(event) => {
            event.preventDefault();
            void panel.generate();
          }}
        >
          <DictationField
            kind="input"
            value={form.goal}
            placeholder={RoutinesTexts.goalPlaceholder}
            aria-label={RoutinesTexts.goalPlaceholder}
            onChange={(change) => form.setGoal(change.target.value)}
          />
          <DictationField
            rows={2}
            value={form.context}
            placeholder={RoutinesTexts.contextPlaceholder}
            aria-label={RoutinesTexts.contextPlaceholder}
            onChange={(change) => form.setContext(change.target.value)}
          />
          <label className="routine-duration">
            <input
              type="number"
              min={1}
              max={365}
              value={form.duration}
              aria-label={RoutinesTexts.durationLabel}
              onChange={(event) => form.setDuration(Number(event.target.value))}
            />
            <span>{RoutinesTexts.days}</span>
          </label>
          <div className="routine-actions">
            <button type="submit" className="n-btn is-primary" disabled={panel.generating}>
              {RoutinesTexts.generate}
            </button>
            <button type="button" className="n-btn" onClick={panel.cancelForm}>
              {RoutinesTexts.cancel}
            </button>
          </div>
        </form>
      )}
      {panel.suggestions.length > 0 && (
        <section className="routine-suggestions" aria-label={RoutinesTexts.suggestionsHead(panel.suggestions.length)}>
          <h4>{RoutinesTexts.suggestionsHead(panel.suggestions.length)}</h4>
          {panel.suggestions.map((suggestion, index) => (
            <SuggestionCard
              key={`${index}-${suggestion.title}`}
              suggestion={suggestion}
              approving={panel.approving}
              onFeedback={() => panel.openRefine(suggestion)}
              onApprove={() => void panel.approve(suggestion)}
              onDiscard={() => panel.discard(suggestion)}
            />
          ))}
        </section>
      )}
      {panel.refining !== null && <RefineDialog panel={panel} />}
      <div className="routine-filter" role="radiogroup" aria-label={RoutinesTexts.statusFilter}>
        {RECURRING_STATUSES.map((status) => (
          <button
            key={status}
            type="button"
            role="radio"
            aria-checked={panel.status === status}
            className={`routine-chip tone-${panel.status === status ? recurringStatusChip(status).tone : 'plain'}${panel.status === status ? ' is-active' : ''}`}
            onClick={() => panel.setStatus(status)}
          >
            {recurringStatusChip(status).label}
          </button>
        ))}
      </div>
      {panel.shownQuests.length === 0 ? (
        <p className="routine-empty">{RoutinesTexts.noneWithStatus(panel.status)}</p>
      ) : (
        <div className="routine-list">
          {panel.shownQuests.map((quest) => (
            <RecurringCard
              key={quest.id}
              quest={quest}
              busy={panel.changing === quest.id}
              onStatus={(status) => void panel.changeStatus(quest, status)}
              onDelete={() => void confirmDelete(quest.id)}
            />
          ))}
        </div>
      )}
    </div>
  );
}
