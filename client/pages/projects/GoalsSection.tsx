import { useState } from 'react';
import type { FormEvent } from 'react';
import type { ProjectGoal, ProjectGoalBody } from '../../core/api/areas/projects';
import { DictationField } from '../../core/voice/DictationField';
import { ProgressBar } from './ProgressBar';
import { checkGoalTarget, formatProjectMinutes, goalPercent, idText, isGoalAchieved, statusLabel } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

export interface GoalsSectionProps {
  goals: ProjectGoal[];
  /** The project's total minutes, when known. */
  total: number | undefined;
  formOpen: boolean;
  busy: boolean;
  onToggleForm(): void;
  onCreate(body: ProjectGoalBody): void;
}

function GoalForm({ total, busy, onCreate, onCancel }: { total: number | undefined; busy: boolean; onCreate(body: ProjectGoalBody): void; onCancel(): void }) {
  const [title, setTitle] = useState('');
  const [target, setTarget] = useState('');
  const check = checkGoalTarget(target, total);
  const ready = title.trim() !== '' && check.kind === 'preview' && !busy;
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!ready) return;
    onCreate({ title: title.trim(), target_minutes: Math.round(Number(target)) });
  };
  return (
    <form className="projects-form n-card" onSubmit={submit}>
      <label>
        <span>{ProjectsTexts.goalTitleField}</span>
        <DictationField kind="input" className="n-input" value={title} onChange={(change) => setTitle(change.target.value)} required />
      </label>
      <label>
        <span>{ProjectsTexts.goalTargetField}</span>
        <input
          type="number"
          className="n-input"
          step="any"
          min={total === undefined ? 1 : total + 1}
          value={target}
          onChange={(event) => setTarget(event.target.value)}
          required
        />
      </label>
      <p className="muted">
        {ProjectsTexts.goalHintStart}
        {total !== undefined && ProjectsTexts.goalHintTotal(formatProjectMinutes(total))}
        {ProjectsTexts.goalHintEnd}
      </p>
      {check.kind === 'tooLow' && total !== undefined && (
        <p className="form-error" role="alert">
          {ProjectsTexts.goalTooLow(formatProjectMinutes(total))}
        </p>
      )}
      {check.kind === 'preview' && <p role="status">{ProjectsTexts.goalPreview(check.points)}</p>}
      <div className="projects-form-row">
        <button type="submit" className="n-btn" disabled={!ready}>
          {busy ? ProjectsTexts.creating : ProjectsTexts.createGoal}
        </button>
        <button type="button" className="n-btn n-btn-ghost" onClick={onCancel} disabled={busy}>
          {ProjectsTexts.cancel}
        </button>
      </div>
    </form>
  );
}

function GoalItem({ goal, total }: { goal: ProjectGoal; total: number | undefined }) {
  const achieved = isGoalAchieved(goal);
  const title = goal.title ?? '';
  const target = goal.target_minutes;
  return (
    <li className="projects-goal">
      <p>
        {achieved && <span aria-hidden="true">✓ </span>}
        <strong>{title}</strong> <span className="muted">{achieved ? ProjectsTexts.goalAchieved : statusLabel(goal.status ?? 'ACTIVE')}</span>
      </p>
      <ProgressBar value={goalPercent(goal, total)} label={ProjectsTexts.goalProgress(title)} />
      <p className="projects-task-facts">
        <span>{ProjectsTexts.goalTarget(formatProjectMinutes(target))}</span>
        <span>{typeof goal.reward_exp === 'number' ? ProjectsTexts.goalReward(goal.reward_exp) : ProjectsTexts.goalRewardUnknown}</span>
        {!achieved && total !== undefined && typeof target === 'number' && (
          <span>{ProjectsTexts.goalLeft(formatProjectMinutes(Math.max(0, target - total)))}</span>
        )}
      </p>
    </li>
  );
}

/** The project's focus-time goals, and the form of a new one with its reward preview. */
export function GoalsSection({ goals, total, formOpen, busy, onToggleForm, onCreate }: GoalsSectionProps) {
  return (
    <section className="projects-goals" aria-label={ProjectsTexts.goalsSection}>
      <header className="projects-head">
        <h3>{ProjectsTexts.goalsHead(goals.length)}</h3>
        <button type="button" className="n-btn n-btn-ghost" aria-expanded={formOpen} onClick={onToggleForm}>
          {ProjectsTexts.newGoal}
        </button>
      </header>
      {formOpen && <GoalForm total={total} busy={busy} onCreate={onCreate} onCancel={onToggleForm} />}
      {goals.length === 0 ? (
        <p className="muted">{ProjectsTexts.noGoals}</p>
      ) : (
        <ul className="projects-goal-list">
          {goals.map((goal, index) => (
            <GoalItem key={`${idText(goal.id)}:${index}`} goal={goal} total={total} />
          ))}
        </ul>
      )}
    </section>
  );
}
