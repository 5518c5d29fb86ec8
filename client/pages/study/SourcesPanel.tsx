import { useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { AddedSource, TrackId, TrackSource } from '../../core/api/areas/study';
import { errorText } from '../../core/api/apiError';
import { canRetrySource, sourceIcon, sourcesHeader, sourceState } from './studyRules';
import type { SourceIcon } from './studyRules';
import { HandwritingTexts } from './handwriting/handwritingTexts';
import { StudyTexts } from './studyTexts';
import type { SourcesState } from './useTrackSources';
import { UserText } from '../../core/text/userText';

const ICONS: Readonly<Record<SourceIcon, string>> = { document: '▤', video: '▶', handwriting: '✎', file: '▢' };

export interface SourcesPanelProps {
  trackId: TrackId;
  sources: SourcesState;
  reload(): Promise<void>;
  /** Opens the handwriting canvas, whose page becomes a source. */
  onAnnotate(): void;
}

const titleOf = (source: { title?: string }, fallback = '') => source.title || fallback;

/** The track's sources with their indexing state, and adding, retrying and removing them one at a time. */
export function SourcesPanel({ trackId, sources, reload, onAnnotate }: SourcesPanelProps) {
  const [busy, setBusy] = useState<'file' | 'url' | 'row' | null>(null);
  const [message, setMessage] = useState('');
  const [url, setUrl] = useState('');
  const fileInput = useRef<HTMLInputElement>(null);

  const act = async (kind: 'file' | 'url' | 'row', work: () => Promise<string>) => {
    if (busy !== null) return;
    setBusy(kind);
    try {
      setMessage(await work());
    } catch (error) {
      setMessage(StudyTexts.actionFailed(errorText(error)));
    } finally {
      setBusy(null);
      await reload();
    }
  };
  const added = (answer: AddedSource | null, fallback: string) => {
    const title = titleOf(answer ?? {}, fallback);
    return sourceState(answer?.status) === 'ready' ? StudyTexts.alreadyIndexed(title) : StudyTexts.sentForIndexing(title);
  };
  const addFile = (file: File) => act('file', async () => added(await api.addTrackSourceFile(trackId, file, file.name), file.name));
  const addUrl = () => {
    const address = url.trim();
    if (address === '') return;
    void act('url', async () => {
      const answer = await api.addTrackSourceUrl(trackId, address);
      setUrl('');
      return added(answer, address);
    });
  };
  const retry = (source: TrackSource) =>
    act('row', async () => {
      await api.retryTrackSource(trackId, source.id);
      return StudyTexts.backInQueue(titleOf(source));
    });
  const remove = (source: TrackSource) =>
    act('row', async () => {
      await api.removeTrackSource(trackId, source.id);
      return StudyTexts.willBeRemoved(titleOf(source));
    });

  const list = sources.sources;
  return (
    <section className="study-card study-sources" aria-label={StudyTexts.sources}>
      <div className="study-sources-head">
        <h3 className="study-section-title">{StudyTexts.sources}</h3>
        {list.length > 0 && <span className="study-note">{sourcesHeader(list.length, sources.indexing)}</span>}
      </div>
      {!sources.configured && <p className="study-note">{StudyTexts.notConfigured}</p>}
      {sources.loading ? (
        <p className="study-note">{StudyTexts.sourcesLoading}</p>
      ) : sources.error !== '' ? (
        <p className="study-error" role="alert">
          {StudyTexts.sourcesFailed}
          <button type="button" className="study-link" onClick={() => void reload()}>
            {StudyTexts.retry}
          </button>
        </p>
      ) : list.length === 0 ? (
        <p className="study-note">{StudyTexts.noSources}</p>
      ) : (
        <ul className="study-source-list">
          {list.map((source) => {
            const state = sourceState(source.status);
            return (
              <li key={source.id} className={`study-source is-${state}`}>
                <span className="study-source-icon" aria-hidden="true">
                  {ICONS[sourceIcon(source.title)]}
                </span>
                <span className="study-source-title"><UserText text={source.title} /></span>
                {state === 'processing' && <span className="study-source-state">{StudyTexts.indexingState}</span>}
                {state === 'ready' && typeof source.meta?.indexed_pages === 'number' && (
                  <span className="study-source-state">{source.meta.indexed_pages} pág.</span>
                )}
                {state === 'failed' && <span className="study-source-state">{StudyTexts.errorState}</span>}
                {canRetrySource(source) && (
                  <button type="button" className="study-link" disabled={busy !== null} onClick={() => void retry(source)}>
                    {StudyTexts.retrySource}
                  </button>
                )}
                <button
                  type="button"
                  className="study-link"
                  title={StudyTexts.removeSourceTitle}
                  disabled={busy !== null}
                  onClick={() => void remove(source)}
                >
                  {StudyTexts.removeSource}
                </button>
                {state === 'failed' && source.error?.message && (
                  <p className="study-source-error">
                    {source.error.message}
                    {source.error.action ? ` ${source.error.action}` : ''}
                  </p>
                )}
              </li>
            );
          })}
        </ul>
      )}
      <div className="study-sources-add">
        <button type="button" className="n-btn n-btn-ghost" disabled={busy !== null} onClick={() => fileInput.current?.click()}>
          {busy === 'file' ? StudyTexts.sending : StudyTexts.addFile}
        </button>
        <input
          ref={fileInput}
          type="file"
          hidden
          accept=".pdf,.txt,.md,.markdown,text/plain,text/markdown,application/pdf"
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = '';
            if (file) void addFile(file);
          }}
        />
        <input
          type="url"
          className="study-input"
          value={url}
          placeholder={StudyTexts.sourceUrlPlaceholder}
          aria-label={StudyTexts.sourceUrlPlaceholder}
          disabled={busy !== null}
          onChange={(event) => setUrl(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            addUrl();
          }}
        />
        <button type="button" className="n-btn n-btn-ghost" disabled={busy !== null || url.trim() === ''} onClick={addUrl}>
          {StudyTexts.addSourceUrl}
        </button>
        <button type="button" className="n-btn n-btn-ghost" title={HandwritingTexts.annotateTrackTitle} onClick={onAnnotate}>
          {HandwritingTexts.annotateTrack}
        </button>
      </div>
      {message !== '' && (
        <p className="study-note" role="status">
          {message}
        </p>
      )}
    </section>
  );
}
