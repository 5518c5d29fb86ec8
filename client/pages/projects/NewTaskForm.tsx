import { useState } from 'react';
import type { FormEvent } from 'react';
import type { ProjectTaskBody } from '../../core/api/areas/projects';
import { DictationField } from '../../core/voice/DictationField';
import { TASK_DIFFICULTIES, parseLabels } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

export interface NewTaskFormProps {
  busy: boolean;
  onSubmit(body: ProjectTaskBody): void;
  onCancel(): void;
}

/** A new card for the general board, tied to the project. */
export function NewTaskForm({ busy, onSubmit, onCancel }: NewTaskFormProps) {
  const [title, setTitle] = useState('');
  const [difficulty, setDifficulty] = useState<number>(TASK_DIFFICULTIES[0]);
  const [due, setDue] = useState('');
  const [desc, setDesc] = useState('');
  const [labels, setLabels] = useState('');
  const blank = title.trim() === '';
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (blank || busy) return;
    onSubmit({ title: title.trim(), difficulty, desc: desc.trim(), due: due === '' ? null : due, labels: parseLabels(labels) });
  };
  return (
    <form className="projects-form n-card" onSubmit={submit}>
      <label>
        <span>{ProjectsTexts.taskTitleField}</span>
        <DictationField kind="input" className="n-input" value={title} onChange={(change) => setTitle(change.target.value)} required />
      </label>
      <div className="projects-form-row">
        <label>
          <span>{ProjectsTexts.difficultyField}</span>
          <select className="n-input" value={difficulty} onChange={(event) => setDifficulty(Number(event.target.value))}>
            {TASK_DIFFICULTIES.map((value) => (
              <option key={value} value={value}>
                {value}
              </option>
            ))}
          </select>
        </label>
        <label>
          <span>{ProjectsTexts.dueField}</span>
          <input type="date" className="n-input" value={due} onChange={(event) => setDue(event.target.value)} />
        </label>
      </div>
      <label>
        <span>{ProjectsTexts.taskDescField}</span>
        <DictationField className="n-input" rows={3} value={desc} onChange={(change) => setDesc(change.target.value)} />
      </label>
      <label>
        <span>{ProjectsTexts.labelsField}</span>
        <DictationField
          kind="input"
          className="n-input"
          placeholder={ProjectsTexts.labelsPlaceholder}
          value={labels}
          onChange={(change) => setLabels(change.target.value)}
        />
      </label>
      <p className="muted">{ProjectsTexts.taskNote}</p>
      <div className="projects-form-row">
        <button type="submit" className="n-btn" disabled={blank || busy}>
          {busy ? ProjectsTexts.creating : ProjectsTexts.createTask}
        </button>
        <button type="button" className="n-btn n-btn-ghost" onClick={onCancel} disabled={busy}>
          {ProjectsTexts.cancel}
        </button>
      </div>
    </form>
  );
}
