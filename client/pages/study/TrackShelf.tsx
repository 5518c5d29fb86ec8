import { useState } from 'react';
import type { StudyLesson, StudyTrackRecord, TrackId } from '../../core/api/areas/study';
import { TrackAnnotation } from './handwriting/TrackAnnotation';
import { LessonRoom } from './lesson/LessonRoom';
import type { RoomOpening } from './lesson/useLessonRoom';
import type { LessonGenerationHandle } from './generation/useLessonGeneration';
import { HistoryList } from './HistoryList';
import { NoLessonCard, TodayLessonCard } from './LessonCards';
import { MasteryCard } from './MasteryCard';
import { ProgressCard } from './ProgressCard';
import { SourcesPanel } from './SourcesPanel';
import { lessonNumber, studyToday, waitingLessons } from './studyRules';
import { StudyTexts } from './studyTexts';
import { TrackCard } from './TrackCard';
import type { TrackLessonState } from './useTrackLesson';
import type { SourcesState } from './useTrackSources';

export interface TrackShelfProps {
  track: StudyTrackRecord;
  tracks: readonly StudyTrackRecord[];
  labels: Readonly<Record<string, string>>;
  lesson: TrackLessonState;
  sources: SourcesState & { reloadQuietly(): Promise<void> };
  generation: LessonGenerationHandle;
  roomOpen: boolean;
  onRequestLesson(trackId: TrackId): Promise<boolean>;
  onCancelLesson(): void;
  onOpenTrack(track: StudyTrackRecord): void;
  onOpenLesson(): void;
  /** A lesson was answered or a question disputed in the room. */
  onRoomChanged(): void;
  onExtend(feedback: string, instructions: string): Promise<boolean>;
  onAbandon(): void;
}

/** One track's shelf: the lesson being prepared, today's lesson, mastery, the track, its sources and history. */
export function TrackShelf(props: TrackShelfProps) {
  const { track, tracks, labels, lesson, sources, generation, roomOpen } = props;
  const [reopened, setReopened] = useState<StudyLesson | null>(null);
  const [annotating, setAnnotating] = useState(false);
  const annotation = annotating && (
    <TrackAnnotation track={track} onSaved={() => void sources.reloadQuietly()} onClose={() => setAnnotating(false)} />
  );
  let opening: RoomOpening | null = null;
  if (reopened !== null) {
    opening = { lesson: reopened, reopened: true, stage: 'resultado' };
  } else if (roomOpen && lesson.lesson !== null) {
    opening = { lesson: lesson.lesson, reopened: false, stage: 'ler' };
  }
  if (roomOpen && opening === null) return <p className="study-empty">{StudyTexts.openingLesson}</p>;
  if (opening !== null) {
    return (
      <>
        <LessonRoom
          key={`${String(opening.lesson.id)}:${String(opening.reopened)}`}
          track={track}
          tracks={tracks}
          opening={opening}
          labels={labels}
          concepts={lesson.concepts}
          doubts={lesson.doubts}
          sources={sources.sources}
          lessonNumber={lessonNumber(opening.lesson, track, lesson.history)}
          waitingLessons={waitingLessons(track)}
          generationBusy={generation.busy}
          onRequestLesson={() => void props.onRequestLesson(track.id)}
          onChanged={props.onRoomChanged}
          onClose={() => (reopened !== null ? setReopened(null) : props.onOpenTrack(track))}
          annotating={annotating}
          onAnnotate={() => setAnnotating(true)}
        />
        {annotation}
      </>
    );
  }
  return (
    <div className="study-shelf">
      <ProgressCard
        generation={generation}
        onRetry={() => void props.onRequestLesson(track.id)}
        onCancel={props.onCancelLesson}
      />
      {lesson.lessonLoading ? (
        <p className="study-empty" role="status">
          {StudyTexts.loadingLesson}
        </p>
      ) : lesson.lesson !== null ? (
        <TodayLessonCard
          lesson={lesson.lesson}
          labels={labels}
          today={studyToday(new Date())}
          sourceCount={sources.sources.length}
          lessonNumber={lessonNumber(lesson.lesson, track, lesson.history)}
          onStart={props.onOpenLesson}
        />
      ) : (
        <NoLessonCard
          track={track}
          tracks={tracks}
          labels={labels}
          busy={generation.busy}
          onOpenTrack={props.onOpenTrack}
          onRequest={() => void props.onRequestLesson(track.id)}
        />
      )}
      <MasteryCard concepts={lesson.concepts} />
      <TrackCard track={track} labels={labels} onExtend={props.onExtend} onAbandon={props.onAbandon} />
      <SourcesPanel trackId={track.id} sources={sources} reload={sources.reloadQuietly} onAnnotate={() => setAnnotating(true)} />
      <HistoryList lessons={lesson.history} onReopen={setReopened} />
      {annotation}
    </div>
  );
}
