import { useState } from 'react';
import type { StudyTrackRecord } from '../../core/api/areas/study';
import { DictationField } from '../../core/voice/DictationField';
import { LevelBar } from './LevelBar';
import { levelLabel, percent, trackLevel } from './studyRules';
import { StudyTexts } from './studyTexts';
import { UserText } from '../../core/text/userText';

export interface TrackCardProps {
  track: StudyTrackRecord;
  labels: Readonly<Record<string, string>>;
  /** Answers whether the extension went through, so that the form closes only then. */
  onExtend(feedback: string, instructions: string): Promise<boolean>;
  onAbandon(): void;
}

/** The selected track: its level, figures, extension cycles, and the controls to extend or abandon it. */
export function TrackCard({ track, labels, onExtend, onAbandon }: TrackCardProps) {
  const [extending, setExtending] = useState(false);
  const [feedback, setFeedback] = useState('');
  const [instructions, setInstructions] = useState('');
  const [sending, setSending] = useState(false);
  const level = trackLevel(track);
  const label = levelLabel(labels, level);
  const extensions = track.extensions ?? [];

  const submit = async () => {
    setSending(true);
    const done = await onExtend(feedback, instructions);
    setSending(false);
    if (!done) return;
    setExtending(false);
    setFeedback('');
    setInstructions('');
  };

  return (
    <section className="study-card study-track" aria-label={track.title}>
      <div className="study-track-head">
        <div>
          <h3 className="study-track-title"><UserText text={track.title} /></h3>
          {track.topic && <p className="study-track-topic">{track.topic}</p>}
        </div>
        <div className="study-track-controls">
          <button type="button" className="n-btn n-btn-ghost" aria-expanded={extending} onClick={() => setExtending((open) => !open)}>
            {StudyTexts.extend}
          </button>
          <button type="button" className="n-btn n-btn-ghost" onClick={onAbandon}>
            {StudyTexts.abandon}
          </button>
        </div>
      </div>
      <p className="study-level-line">
        <LevelBar level={level} />
        nv {level}/10 · {label}
      </p>
      <dl className="study-figures">
        <div>
          <dt>{StudyTexts.figureLessons}</dt>
          <dd>{track.lessons_answered ?? 0}</dd>
        </div>
        <div>
          <dt>{StudyTexts.figureAccuracy}</dt>
          <dd>{(track.total_questions ?? 0) > 0 ? `${percent(track.accuracy)}%` : '·'}</dd>
        </div>
        <div>
          <dt>{StudyTexts.figureStreak}</dt>
          <dd>{track.streak_days ?? 0}d</dd>
        </div>
        <div>
          <dt>{StudyTexts.figureTop}</dt>
          <dd>nv {track.max_level_reached ?? level}</dd>
        </div>
      </dl>
      {extending && (
        <form
          className="study-form"
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
        >
          <p className="study-kicker">{StudyTexts.extendKicker}</p>
          <p className="study-note">{StudyTexts.extendIntro(level, label)}</p>
          <label>
            <span>{StudyTexts.extendFeedback}</span>
            <DictationField className="study-input" value={feedback} onChange={(change) => setFeedback(change.target.value)} rows={3} />
          </label>
          <label>
            <span>{StudyTexts.extendInstructions}</span>
            <DictationField className="study-input" value={instructions} onChange={(change) => setInstructions(change.target.value)} rows={3} />
          </label>
          <div className="study-actions">
            <button
              type="submit"
              className="n-btn n-btn-primary"
              disabled={sending || (feedback.trim() === '' && instructions.trim() === '')}
            >
              {StudyTexts.extendSubmit}
            </button>
            <button type="button" className="n-btn n-btn-ghost" onClick={() => setExtending(false)}>
              {StudyTexts.cancel}
            </button>
          </div>
        </form>
      )}
      {extensions.length > 0 && (
        <details className="study-cycles">
          <summary>{StudyTexts.previousCycles(extensions.length)}</summary>
          <ul>
            {extensions.map((cycle, index) => (
              <li key={index}>
                <p>{StudyTexts.cycle(cycle.date ?? '', cycle.level_at ?? '?')}</p>
                {cycle.feedback && <p>{StudyTexts.learned(cycle.feedback)}</p>}
                {cycle.instructions && <p>{StudyTexts.next(cycle.instructions)}</p>}
              </li>
            ))}
          </ul>
        </details>
      )}
    </section>
  );
}
