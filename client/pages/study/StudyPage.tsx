import { useCallback, useEffect, useRef, useState } from 'react';
import type { ReactNode } from 'react';
import { api } from '../../core/api/api';
import type { NewTrack, StudyTrackRecord, TrackId } from '../../core/api/areas/study';
import { ErrorCard } from '../../core/cards/ErrorCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import { DialogView } from '../../core/dialogs/DialogView';
import { useDialog } from '../../core/dialogs/useDialog';
import { useLiveRefresh } from '../../core/stream/useLiveRefresh';
import { createTrackWithSources } from './createTrack';
import type { PendingSource } from './createTrack';
import { CreateTrackForm } from './CreateTrackForm';
import { useLessonGeneration } from './generation/useLessonGeneration';
import { errorText } from '../../core/api/apiError';
import { StudyEvents } from './studyEvents';
import { activeTracks, levelLabel, sameId, sourceFailuresText } from './studyRules';
import { StudyTexts } from './studyTexts';
import { StudyPaths, studyViewOf } from './studyView';
import type { StudyPlace } from './studyView';
import { TrackOverview } from './TrackOverview';
import { TrackShelf } from './TrackShelf';
import { useStudyTracks } from './useStudyTracks';
import { useTrackLesson } from './useTrackLesson';
import { useTrackSources } from './useTrackSources';
import { ReviewSession } from './review/ReviewSession';
import './study.css';

export interface StudyPageProps {
  /** Where the stage stands: the shelf and, behind a track, the open room. */
  target?: StudyPlace;
  /** Asks the stage for another route. */
  go?: (route: string) => void;
  /** Tells the stage that the tracks or their waiting lessons changed. */
  refreshStudy?: () => void;
}

const sleep = (ms: number) => new Promise<void>((resolve) => window.setTimeout(resolve, ms));
const noRoute = () => undefined;

/** The study shelves: every track and a new one, one track's panels, and today's lesson to read. */
export function StudyPage({ target, go = noRoute, refreshStudy }: StudyPageProps) {
  const view = studyViewOf(target);
  const routedTrack = view.shelf === 'track' ? view.trackId : null;
  const roomOpen = view.shelf === 'track' && view.room !== null;
  const dialog = useDialog();
  const { showAlert, showConfirm } = dialog;
  const tracks = useStudyTracks();
  const { loadTracks, loadLabels } = tracks;
  const trackLesson = useTrackLesson();
  const { select, reloadLesson, loadConcepts, currentSelection } = trackLesson;
  const sources = useTrackSources(trackLesson.trackId);
  const [formOpen, setFormOpen] = useState(false);
  const [creating, setCreating] = useState(false);
  const [createProgress, setCreateProgress] = useState('');
  const tracksChanged = useRef(refreshStudy);
  tracksChanged.current = refreshStudy;
  const roomOpenRef = useRef(roomOpen);
  roomOpenRef.current = roomOpen;

  const selectedTrack = tracks.tracks.find((track) => sameId(track.id, trackLesson.trackId)) ?? null;

  const reloadTracks = useCallback(async () => {
    const fresh = await loadTracks();
    tracksChanged.current?.();
    return fresh;
  }, [loadTracks]);

  useEffect(() => {
    void loadTracks();
    void loadLabels();
  }, [loadTracks, loadLabels]);

  // The routed track becomes the selected one once the list tells whether it exists. A track made
  // since the list was read (in another window, by the assistant) is missing from it: the list is
  // read once more for that route before the page gives up on it.
  const reReadFor = useRef<string | null>(null);
  useEffect(() => {
    if (routedTrack === null || !tracks.loaded || sameId(routedTrack, trackLesson.trackId)) return;
    if (tracks.tracks.some((track) => sameId(track.id, routedTrack))) {
      select(routedTrack);
    } else if (tracks.error === '' && reReadFor.current !== routedTrack) {
      reReadFor.current = routedTrack;
      void loadTracks();
    } else if (tracks.error === '') {
      go(StudyPaths.overview);
    }
  }, [routedTrack, tracks.loaded, tracks.tracks, tracks.error, trackLesson.trackId, select, go, loadTracks]);

  // The lesson room opens only on a lesson that waits.
  useEffect(() => {
    if (!roomOpen || routedTrack === null || !sameId(routedTrack, trackLesson.trackId)) return;
    if (!trackLesson.lessonLoading && trackLesson.lesson === null) go(StudyPaths.track(routedTrack));
  }, [roomOpen, routedTrack, trackLesson.trackId, trackLesson.lessonLoading, trackLesson.lesson, go]);

  const onLessonWritten = useCallback(
    async (trackId: TrackId) => {
      const selection = currentSelection();
      const applies = () => selection === currentSelection() && !roomOpenRef.current;
      if (!applies()) return;
      await Promise.all([reloadLesson(selection), reloadTracks()]);
    },
    [currentSelection, reloadLesson, reloadTracks],
  );
  const generation = useLessonGeneration(trackLesson.trackId, onLessonWritten);

  const requestLesson = useCallback(
    async (trackId: TrackId): Promise<boolean> => {
      try {
        await generation.start(trackId);
        if (!sameId(trackId, trackLesson.trackId)) go(StudyPaths.track(trackId));
        return true;
      } catch (error) {
        void showAlert(errorText(error));
        return false;
      }
    },
    [generation, trackLesson.trackId, go, showAlert],
  );

  const onRoomChanged = useCallback(() => {
    void reloadTracks();
    const trackId = trackLesson.trackId;
    if (trackId !== null) void loadConcepts(trackId);
    if (!roomOpenRef.current) void reloadLesson().catch(() => undefined);
  }, [reloadTracks, trackLesson.trackId, loadConcepts, reloadLesson]);

  // The lesson under a room just closed may have been answered there: read it again.
  const roomWasOpen = useRef(roomOpen);
  useEffect(() => {
    if (roomWasOpen.current && !roomOpen) void reloadLesson().catch(() => undefined);
    roomWasOpen.current = roomOpen;
  }, [roomOpen, reloadLesson]);

  useLiveRefresh(async () => {
    generation.refresh();
    const selection = currentSelection();
    const fresh = await loadTracks();
    const trackId = trackLesson.trackId;
    if (fresh === null || trackId === null || selection !== currentSelection()) return;
    if (!fresh.some((track) => sameId(track.id, trackId))) return;
    if (!roomOpenRef.current) await reloadLesson(selection).catch(() => undefined);
    await loadConcepts(trackId);
    await sources.reloadQuietly();
  }, StudyEvents);

  const create = async (body: NewTrack, pending: PendingSource[]) => {
    setCreating(true);
    const result = await createTrackWithSources(
      {
        createTrack: api.createStudyTrack,
        addFile: (trackId, file) => api.addTrackSourceFile(trackId, file, file.name),
        addUrl: api.addTrackSourceUrl,
        listSources: api.listTrackSources,
        startLesson: (trackId) => generation.start(trackId),
        progress: setCreateProgress,
        sleep,
        now: () => Date.now(),
      },
      body,
      pending,
    );
    setCreating(false);
    setCreateProgress('');
    if (!result.created) {
      void showAlert(result.error);
      return;
    }
    setFormOpen(false);
    await reloadTracks();
    go(StudyPaths.track(result.trackId));
    if (result.sourceFailures.length > 0) await showAlert(sourceFailuresText(result.sourceFailures, pending.length));
    if (result.lessonError !== null) void showAlert(StudyTexts.lessonNotReady(result.lessonError));
  };

  const extend = async (track: StudyTrackRecord, feedback: string, instructions: string) => {
    try {
      const answer = await api.extendStudyTrack(track.id, { feedback, instructions });
      await reloadTracks();
      const level = answer?.level ?? track.level ?? 1;
      void showAlert(StudyTexts.extended(level, answer?.level_label || levelLabel(tracks.labels, level)), { title: '' });
      return true;
    } catch (error) {
      void showAlert(StudyTexts.extendFailed(errorText(error)));
      return false;
    }
  };

  const abandon = async (track: StudyTrackRecord) => {
    const yes = await showConfirm(StudyTexts.abandonConfirm(track.title ?? ''), {
      confirmLabel: StudyTexts.abandonLabel,
      destructive: true,
    });
    if (!yes) return;
    try {
      await api.deleteStudyTrack(track.id);
      select(null);
      await reloadTracks();
      go(StudyPaths.overview);
    } catch (error) {
      void showAlert(StudyTexts.abandonFailed(errorText(error)));
    }
  };

  const openTrack = (track: StudyTrackRecord) => go(StudyPaths.track(track.id));

  let body: ReactNode;
  if (!tracks.loaded) {
    body = <LoadingCard message={StudyTexts.loadingTracks} />;
  } else if (tracks.error !== '' && tracks.tracks.length === 0) {
    body = <ErrorCard detail={tracks.error} onRetry={() => void loadTracks()} />;
  } else if (view.shelf === 'revisao') {
    body = (
      <ReviewSession
        trackTitles={new Map(tracks.tracks.map((track) => [String(track.id), track.title ?? '']))}
        onLeave={() => {
          tracksChanged.current?.();
          go(StudyPaths.overview);
        }}
      />
    );
  } else if (view.shelf === 'overview') {
    body = (
      <>
        <TrackOverview tracks={tracks.tracks} labels={tracks.labels} formOpen={formOpen} onOpenTrack={openTrack} />
        {formOpen ? (
          <CreateTrackForm
            labels={tracks.labels}
            busy={creating}
            progress={createProgress}
            onCreate={create}
            onClose={() => setFormOpen(false)}
          />
        ) : (
          <button type="button" className="study-new-track" onClick={() => setFormOpen(true)}>
            {StudyTexts.newTrack}
          </button>
        )}
      </>
    );
  } else if (selectedTrack === null) {
    body = (
      <p className="study-empty">
        {activeTracks(tracks.tracks).length === 0 ? StudyTexts.createFirst : StudyTexts.chooseTrack}
      </p>
    );
  } else {
    body = (
      <TrackShelf
        key={String(selectedTrack.id)}
        track={selectedTrack}
        tracks={tracks.tracks}
        labels={tracks.labels}
        lesson={trackLesson}
        sources={sources}
        generation={generation}
        roomOpen={roomOpen}
        onRequestLesson={requestLesson}
        onCancelLesson={() => void generation.cancel().catch((error: unknown) => showAlert(errorText(error)))}
        onOpenTrack={openTrack}
        onOpenLesson={() => go(StudyPaths.lesson(selectedTrack.id))}
        onRoomChanged={onRoomChanged}
        onExtend={(feedback, instructions) => extend(selectedTrack, feedback, instructions)}
        onAbandon={() => void abandon(selectedTrack)}
      />
    );
  }

  return (
    <div className="study-page">
      {tracks.error !== '' && tracks.tracks.length > 0 && (
        <p className="study-error" role="alert">
          {tracks.error}
        </p>
      )}
      {trackLesson.lessonError !== '' && view.shelf === 'track' && (
        <p className="study-error" role="alert">
          {trackLesson.lessonError}
        </p>
      )}
      {body}
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </div>
  );
}
