import type { StudyTrackRecord, TrackId } from '../../core/api/areas/study';
import type { LessonGenerationHandle } from './generation/useLessonGeneration';
import { HistoryList } from './HistoryList';
import { LessonReader } from './LessonReader';
import { NoLessonCard, TodayLessonCard } from './LessonCards';
import { MasteryCard } from './MasteryCard';
import { ProgressCard } from './ProgressCard';
import { SourcesPanel } from './SourcesPanel';
import { lessonNumber, studyToday } from './studyRules';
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
  onExtend(feedback: string, instructions: string): Promise<boolean>;
  onAbandon(): void;
}

/** One track's shelf: the lesson being prepared, today's lesson, mastery, the track, its sources and history. */
export function TrackShelf(props: TrackShelfProps) {
  const { track, tracks, labels, lesson, sources, generation, roomOpen } = props;
  if (roomOpen) {
    return lesson.lesson === null ? (
      <p className="study-empty">{StudyTexts.openingLesson}</p>
    ) : (
      <LessonReader lesson={lesson.lesson} />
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
      <SourcesPanel trackId={track.id} sources={sources} reload={sources.reloadQuietly} />
      <HistoryList lessons={lesson.history} />
    </div>
  );
}
