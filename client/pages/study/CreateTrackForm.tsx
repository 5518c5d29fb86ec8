import { useEffect, useRef, useState } from 'react';
import type { NewTrack } from '../../core/api/areas/study';
import { DictationField } from '../../core/voice/DictationField';
import { pendingSourceName } from './createTrack';
import type { PendingSource } from './createTrack';
import { LEVEL_COUNT, createButtonLabel, levelLabel, numberOr } from './studyRules';
import { StudyTexts } from './studyTexts';

const DEFAULT_LEVEL = 1;
const DEFAULT_QUESTIONS = 4;

export interface CreateTrackFormProps {
  labels: Readonly<Record<string, string>>;
  busy: boolean;
  progress: string;
  onCreate(body: NewTrack, sources: PendingSource[]): Promise<void>;
  onClose(): void;
}

/** A new track: what to study, its starting level and question count, and its first files or links. */
export function CreateTrackForm({ labels, busy, progress, onCreate, onClose }: CreateTrackFormProps) {
  const [title, setTitle] = useState('');
  const [topic, setTopic] = useState('');
  const [guidance, setGuidance] = useState('');
  const [level, setLevel] = useState(String(DEFAULT_LEVEL));
  const [questions, setQuestions] = useState(String(DEFAULT_QUESTIONS));
  const [sources, setSources] = useState<PendingSource[]>([]);
  const [url, setUrl] = useState('');
  const titleField = useRef<HTMLInputElement>(null);
  const fileInput = useRef<HTMLInputElement>(null);

  useEffect(() => titleField.current?.focus(), []);

  const addUrl = () => {
    const address = url.trim();
    if (address === '') return;
    setSources((current) => [...current, { kind: 'url', url: address }]);
    setUrl('');
  };
  const submit = () => {
    if (busy || title.trim() === '') return;
    void onCreate(
      {
        title,
        topic,
        guidance,
        level: numberOr(level, DEFAULT_LEVEL),
        questions_per_lesson: numberOr(questions, DEFAULT_QUESTIONS),
      },
      sources,
    );
  };

  return (
    <form
      className="study-card study-form study-create"
      aria-label={StudyTexts.newTrack}
      onSubmit={(event) => {
        event.preventDefault();
        submit();
      }}
    >
      <label>
        <span>{StudyTexts.fieldTitle}</span>
        <input ref={titleField} className="study-input" value={title} onChange={(event) => setTitle(event.target.value)} />
      </label>
      <label>
        <span>{StudyTexts.fieldTopic}</span>
        <DictationField className="study-input" value={topic} onChange={(change) => setTopic(change.target.value)} rows={3} />
      </label>
      <label>
        <span>{StudyTexts.fieldGuidance}</span>
        <DictationField className="study-input" value={guidance} onChange={(change) => setGuidance(change.target.value)} rows={2} />
      </label>
      <div className="study-form-row">
        <label>
          <span>{StudyTexts.fieldLevel}</span>
          <select className="study-input" value={level} onChange={(event) => setLevel(event.target.value)}>
            {Array.from({ length: LEVEL_COUNT }, (_, index) => index + 1).map((n) => (
              <option key={n} value={n}>
                {n}: {levelLabel(labels, n)}
              </option>
            ))}
          </select>
        </label>
        <label>
          <span>{StudyTexts.fieldQuestions}</span>
          <input
            type="number"
            className="study-input"
            min={1}
            max={10}
            value={questions}
            onChange={(event) => setQuestions(event.target.value)}
          />
        </label>
      </div>
      <fieldset className="study-create-sources">
        <legend>{StudyTexts.fieldSources}</legend>
        <div className="study-sources-add">
          <button type="button" className="n-btn n-btn-ghost" onClick={() => fileInput.current?.click()}>
            {StudyTexts.addFile}
          </button>
          <input
            ref={fileInput}
            type="file"
            multiple
            hidden
            accept=".pdf,.txt,.md,.markdown,text/plain,text/markdown,application/pdf"
            onChange={(event) => {
              const files = Array.from(event.target.files ?? []);
              event.target.value = '';
              setSources((current) => [...current, ...files.map((file): PendingSource => ({ kind: 'file', file }))]);
            }}
          />
          <input
            type="url"
            className="study-input"
            value={url}
            placeholder={StudyTexts.urlPlaceholder}
            aria-label={StudyTexts.urlPlaceholder}
            onChange={(event) => setUrl(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== 'Enter') return;
              event.preventDefault();
              addUrl();
            }}
          />
          <button type="button" className="n-btn n-btn-ghost" aria-label="Adicionar URL" onClick={addUrl}>
            {StudyTexts.addUrl}
          </button>
        </div>
        {sources.length > 0 && (
          <ul className="study-pending">
            {sources.map((source, index) => (
              <li key={`${index}:${pendingSourceName(source)}`}>
                <span>{pendingSourceName(source)}</span>
                <button
                  type="button"
                  className="study-link"
                  aria-label={`${StudyTexts.removePending} ${pendingSourceName(source)}`}
                  onClick={() => setSources((current) => current.filter((_, at) => at !== index))}
                >
                  {StudyTexts.removePending}
                </button>
              </li>
            ))}
          </ul>
        )}
        <p className="study-note">{StudyTexts.sourcesNote}</p>
      </fieldset>
      <div className="study-actions">
        <button type="submit" className="n-btn n-btn-primary" disabled={busy || title.trim() === ''}>
          {createButtonLabel(progress, busy, sources.length)}
        </button>
        <button type="button" className="n-btn n-btn-ghost" onClick={onClose}>
          {StudyTexts.cancel}
        </button>
      </div>
    </form>
  );
}
