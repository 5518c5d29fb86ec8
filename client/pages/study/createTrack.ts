import type { AddedSource, NewTrack, StudyTrackRecord, TrackId, TrackSourceList } from '../../core/api/areas/study';
import { sourceState } from './studyRules';
import { StudyTexts } from './studyTexts';
import { REQUEST_FAILED_MESSAGE, errorText } from '../../core/api/apiError';

export const SOURCE_WAIT_STEP_MS = 4000;
export const SOURCE_WAIT_LIMIT_MS = 300_000;

export type PendingSource = { kind: 'file'; file: File } | { kind: 'url'; url: string };

export const pendingSourceName = (source: PendingSource): string =>
  source.kind === 'file' ? source.file.name : source.url;

export interface CreateTrackDeps {
  createTrack(body: NewTrack): Promise<StudyTrackRecord | null>;
  addFile(trackId: TrackId, file: File): Promise<AddedSource | null>;
  addUrl(trackId: TrackId, url: string): Promise<AddedSource | null>;
  listSources(trackId: TrackId): Promise<TrackSourceList | null>;
  startLesson(trackId: TrackId): Promise<unknown>;
  progress(text: string): void;
  sleep(ms: number): Promise<void>;
  now(): number;
}

export type CreateTrackResult =
  | { created: false; error: string }
  | { created: true; trackId: TrackId; sourceFailures: string[]; lessonError: string | null };


class WaitAborted extends Error {}

/** Whether every source just added is indexed; a source that failed ends the wait with its message. */
function allReady(list: TrackSourceList | null, added: readonly AddedSource[]): boolean {
  if (list?.error) throw new WaitAborted(list.error);
  const sources = list?.sources ?? [];
  const ids = added.map((answer) => answer.source_id);
  const watched = ids.every((id) => id !== undefined && id !== null)
    ? sources.filter((source) => ids.some((id) => String(id) === String(source.id)))
    : sources;
  const failed = watched.find((source) => sourceState(source.status) === 'failed');
  if (failed) throw new WaitAborted(failed.error?.message || StudyTexts.sourceNotIndexed);
  return watched.length >= added.length && watched.every((source) => sourceState(source.status) === 'ready');
}

async function waitForSources(deps: CreateTrackDeps, trackId: TrackId, added: readonly AddedSource[]) {
  if (added.every((answer) => sourceState(answer.status) === 'ready')) return;
  const began = deps.now();
  while (deps.now() - began < SOURCE_WAIT_LIMIT_MS) {
    deps.progress(StudyTexts.waitingSources);
    await deps.sleep(SOURCE_WAIT_STEP_MS);
    if (allReady(await deps.listSources(trackId), added)) return;
  }
  throw new WaitAborted(StudyTexts.sourcesStillProcessing);
}

/**
 * Creates a track, sends its first sources one by one, waits for them to be indexed and asks for
 * the first lesson. The track stays whatever fails after it was created; the failures are told.
 */
export async function createTrackWithSources(
  deps: CreateTrackDeps,
  body: NewTrack,
  sources: readonly PendingSource[],
): Promise<CreateTrackResult> {
  let track: StudyTrackRecord | null;
  try {
    track = await deps.createTrack(body);
  } catch (error) {
    return { created: false, error: StudyTexts.createFailed(errorText(error)) };
  }
  if (!track || track.id === undefined || track.id === null) {
    return { created: false, error: StudyTexts.createFailed(REQUEST_FAILED_MESSAGE) };
  }
  const trackId = track.id;
  const sourceFailures: string[] = [];
  const added: AddedSource[] = [];
  for (const [index, source] of sources.entries()) {
    deps.progress(StudyTexts.sendingSource(index + 1, sources.length));
    try {
      const answer =
        source.kind === 'file' ? await deps.addFile(trackId, source.file) : await deps.addUrl(trackId, source.url);
      added.push(answer ?? {});
    } catch (error) {
      sourceFailures.push(`${pendingSourceName(source)}: ${errorText(error)}`);
    }
  }
  let lessonError: string | null = null;
  try {
    if (added.length > 0) await waitForSources(deps, trackId, added);
    deps.progress(StudyTexts.creatingLesson);
    await deps.startLesson(trackId);
  } catch (error) {
    lessonError = errorText(error);
  }
  return { created: true, trackId, sourceFailures, lessonError };
}
