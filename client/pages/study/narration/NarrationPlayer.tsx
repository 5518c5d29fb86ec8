import { NarrationTexts } from './narrationTexts';
import { RATES } from './narrationResume';
import { inProgress, useNarration } from './useNarration';
import './narration.css';

export interface NarrationPlayerProps {
  /** The lesson to narrate. */
  lessonId: string;
  /**
   * Anything that changes when the lesson does (its title, level, text, figures): the player starts
   * from scratch when it changes.
   */
  lessonKey: string;
  /** The signed-in user, whose device keeps where listening stopped; null keeps nothing. */
  userId: string | null;
}

/** "Aula com professor": prepares the lesson's narration, follows it, and plays it chapter by chapter. */
export function NarrationPlayer({ lessonId, lessonKey, userId }: NarrationPlayerProps) {
  const narration = useNarration(lessonId, lessonKey, userId);
  const { record, loading, preparing, error, chapter, rate, audioUrl, chapterLoading, notice } = narration;
  const busy = preparing || inProgress(record?.status);
  const ready = record?.status === 'READY';
  const chapters = record?.chapters ?? [];
  const recordError = record?.error?.message;

  return (
    <section className="narration" aria-label={NarrationTexts.title}>
      <header className="narration-header">
        <strong>{NarrationTexts.title}</strong>
        <span>{NarrationTexts.subtitle}</span>
      </header>
      {ready ? (
        <div className="narration-ready">
          <p className="narration-part">{NarrationTexts.partOf(chapter + 1, chapters.length)}</p>
          <div className="narration-row">
            <label>
              {NarrationTexts.partLabel}
              <select value={chapter} onChange={(event) => narration.selectChapter(Number(event.target.value))}>
                {chapters.map((item, index) => (
                  <option key={index} value={index}>
                    {item.title}
                  </option>
                ))}
              </select>
            </label>
            <label>
              {NarrationTexts.rateLabel}
              <select value={rate} onChange={(event) => narration.setRate(Number(event.target.value))}>
                {RATES.map((value) => (
                  <option key={value} value={value}>
                    {NarrationTexts.rate(value)}
                  </option>
                ))}
              </select>
            </label>
          </div>
          {chapterLoading ? <p className="narration-status">{NarrationTexts.loadingPart(chapter + 1)}</p> : null}
          <audio
            ref={narration.audio}
            className="narration-audio"
            controls
            preload="metadata"
            src={audioUrl ?? undefined}
            aria-label={NarrationTexts.player(chapters[chapter]?.title || NarrationTexts.playerFallback)}
            {...narration.handlers}
          />
          <div className="narration-row">
            <button type="button" disabled={chapter === 0} onClick={() => narration.selectChapter(chapter - 1)}>
              {NarrationTexts.previous}
            </button>
            <button
              type="button"
              disabled={chapter >= chapters.length - 1}
              onClick={() => narration.selectChapter(chapter + 1)}
            >
              {NarrationTexts.next}
            </button>
          </div>
          {notice !== '' ? <p className="narration-status">{notice}</p> : null}
          <details className="narration-script">
            <summary>{NarrationTexts.script}</summary>
            {chapters.map((item, index) => (
              <div key={index}>
                <strong>{item.title}</strong>
                <p>{item.text}</p>
              </div>
            ))}
          </details>
        </div>
      ) : (
        <div className="narration-row">
          <button
            type="button"
            className="narration-prepare"
            disabled={loading || busy || record?.enabled === false}
            onClick={() => void narration.prepare()}
          >
            {busy ? <span className="narration-spinner" aria-hidden="true" /> : null}
            {loading
              ? NarrationTexts.checking
              : busy
                ? NarrationTexts.preparing
                : record?.status === 'ERROR'
                  ? NarrationTexts.retry
                  : NarrationTexts.prepare}
          </button>
          {record?.enabled === false ? <span className="narration-status">{NarrationTexts.unavailable}</span> : null}
        </div>
      )}
      {record !== null && inProgress(record.status) ? (
        <p className="narration-status" role="status">
          {statusText(record.status, record.completed_parts, record.total_parts)}
          {NarrationTexts.canLeave}
        </p>
      ) : null}
      {error !== '' ? (
        <p className="narration-error" role="alert">
          {error}{' '}
          {ready ? (
            <button type="button" onClick={narration.reload}>
              {NarrationTexts.reload}
            </button>
          ) : null}
        </p>
      ) : recordError ? (
        <p className="narration-error" role="alert">
          {recordError}
        </p>
      ) : null}
    </section>
  );
}

function statusText(status: string | null, done: number | undefined, total: number | undefined): string {
  if (status === 'SCRIPTING') return NarrationTexts.scripting;
  if (status === 'SYNTHESIZING') return NarrationTexts.synthesizing(done ?? 0, total ?? 0);
  return NarrationTexts.startingSoon;
}
