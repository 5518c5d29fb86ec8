import { useState } from 'react';
import type { FormEvent } from 'react';
import { DictationField } from '../../core/voice/DictationField';
import { ProjectsTexts } from './projectsTexts';

export interface ProjectFormProps {
  initial?: { name: string; description: string };
  submitLabel: string;
  busy: boolean;
  busyLabel: string;
  onSubmit(body: { name: string; description: string }): void;
  onCancel(): void;
}

/** The new and edit project form: a required name and a description, both trimmed. */
export function ProjectForm({ initial, submitLabel, busy, busyLabel, onSubmit, onCancel }: ProjectFormProps) {
  const [name, setName] = useState(initial?.name ?? '');
  const [description, setDescription] = useState(initial?.description ?? '');
  const blank = name.trim() === '';
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (blank || busy) return;
    onSubmit({ name: name.trim(), description: description.trim() });
  };
  return (
    <form className="projects-form" onSubmit={submit}>
      <label>
        <span>{ProjectsTexts.nameField}</span>
        <DictationField kind="input" className="n-input" value={name} onChange={(change) => setName(change.target.value)} required />
      </label>
      <label>
        <span>{ProjectsTexts.descriptionField}</span>
        <DictationField className="n-input" rows={3} value={description} onChange={(change) => setDescription(change.target.value)} />
      </label>
      <div className="projects-form-row">
        <button type="submit" className="n-btn" disabled={blank || busy}>
          {busy ? busyLabel : submitLabel}
        </button>
        <button type="button" className="n-btn n-btn-ghost" onClick={onCancel} disabled={busy}>
          {ProjectsTexts.cancel}
        </button>
      </div>
    </form>
  );
}
