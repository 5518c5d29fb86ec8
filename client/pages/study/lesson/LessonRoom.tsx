import { useCallback, useEffect, useRef, useState } from 'react';
import type { StudyConcept, StudyDoubt, StudyTrackRecord, TrackSource } from '../../../core/api/areas/study';
import { DialogView } from '../../../core/dialogs/DialogView';
import { useDialog } from '../../../core/dialogs/useDialog';
import { KnowledgeStage } from '../knowledge/KnowledgeStage';
import { LessonTexts } from './lessonTexts';
import { isAnswered } from './lessonRules';
import type { Stage } from './lessonRules';
import { QuestionsStage } from './QuestionsStage';
import { ReaderStage } from './ReaderStage';
import { readReadingPrefs, saveReadingPrefs } from './readingPrefs';
import type { ReadingPrefs } from './readingPrefs';
import { ResultStage } from './ResultStage';
import { useActiveTime } from './useActiveTime';
import { useLessonRoom } from './useLessonRoom';
import type { RoomOpening } from './useLessonRoom';
import './lesson.css';
import { UserText } from '../../../core/text/userText';

export interface LessonRoomProps {
  track: StudyTrackRecord;
  /** Every track, for the map of all tracks' concepts. */
  tracks: readonly StudyTrackRecord[];
  opening: RoomOpening;
  labels: Readonly<Record<string, string>>;
  concepts: readonly StudyConcept[];
  doubts: readonly StudyDoubt[];
  sources: readonly TrackSource[];
  lessonNumber: number | null;
  /** Lessons of the track written and not yet answered. */
  waitingLessons: number;
  generationBusy: boolean;
  onRequestLesson(): void;
  /** The lesson was answered or a question disputed: the page reads the track again. */
  onChanged(): void;
  onClose(): void;
  /** The handwriting canvas is open over the room. */
  annotating: boolean;
  onAnnotate(): void;
}

const STAGES: readonly { stage: Stage; step: string | null; label: string }[] = [
  { stage: 'ler', step: '01', label: LessonTexts.stageRead },
  { stage: 'responder', step: '02', label: LessonTexts.stageAnswer },
  { stage: 'resultado', step: '03', label: LessonTexts.stageResult },
  { stage: 'arvore', step: null, label: LessonTexts.stageTree },
];

/** The lesson room: read, answer, see the correction and the level decision, and the concepts. */
export function LessonRoom(props: LessonRoomProps) {
  const { track, labels, concepts } = props;
  const dialog = useDialog();
  const roomRef = useRef<HTMLDivElement>(null);
  const [prefs, setPrefs] = useState<ReadingPrefs>(readReadingPrefs);
  const [immersive, setImmersive] = useState(false);
  const flushRef = useRef<() => void>(() => undefined);

  const room = useLessonRoom(props.opening, {
    trackId: track.id,
    labels,
    concepts,
    onChanged: props.onChanged,
    showAlert: dialog.showAlert,
    flushActiveTime: () => flushRef.current(),
    scrollToTop: () => roomRef.current?.scrollTo?.({ top: 0 }),
  });

  const counting =
    !room.reopened &&
    room.result === null &&
    !room.submitting &&
    !props.annotating &&
    (room.stage === 'ler' || room.stage === 'responder');
  flushRef.current = useActiveTime(room.lesson.id, counting);

  const changePrefs = useCallback((next: ReadingPrefs) => {
    setPrefs(next);
    saveReadingPrefs(next);
  }, []);

  useEffect(() => {
    // The open canvas takes Escape first.
    if (!immersive || props.annotating) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setImmersive(false);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [immersive, props.annotating]);

  const level = room.lesson.level ?? track.level ?? 1;
  const answered = room.result !== null || isAnswered(room.lesson);
  const enabled = (stage: Stage) => {
    if (stage === 'ler') return true;
    if (stage === 'responder') return !answered && !room.reopened;
    if (stage === 'resultado') return room.result !== null;
    return true;
  };

  return (
    <div ref={roomRef} className={`lesson-room${immersive ? ' is-immersive' : ''}`} aria-label={LessonTexts.roomLabel}>
      {!immersive && (
        <header className="lesson-header">
          <div>
            <p className="lesson-track"><UserText text={track.title} /></p>
            <p className="lesson-kicker">{LessonTexts.header(level, props.lessonNumber)}</p>
          </div>
          <nav className="lesson-stages">
            {STAGES.map(({ stage, step, label }) => (
              <button
                key={stage}
                type="button"
                className="n-choice lesson-stage"
                aria-current={room.stage === stage ? 'step' : undefined}
                disabled={!enabled(stage)}
                onClick={() => room.setStage(stage)}
              >
                {step !== null && <span className="lesson-stage-step">{step}</span>}
                {label}
              </button>
            ))}
          </nav>
        </header>
      )}
      {room.stage === 'ler' && (
        <ReaderStage
          room={room}
          labels={labels}
          concepts={concepts}
          doubts={props.doubts}
          sources={props.sources}
          prefs={prefs}
          onPrefs={changePrefs}
          immersive={immersive}
          onImmersive={setImmersive}
          onAnnotate={props.onAnnotate}
        />
      )}
      {room.stage === 'responder' && room.result === null && <QuestionsStage room={room} />}
      {room.stage === 'resultado' && (
        <ResultStage
          room={room}
          labels={labels}
          concepts={concepts}
          waitingLessons={props.waitingLessons}
          generationBusy={props.generationBusy}
          onRequestLesson={props.onRequestLesson}
          onClose={props.onClose}
        />
      )}
      {room.stage === 'arvore' && (
        <section className="lesson-card lesson-knowledge" aria-label={LessonTexts.stageTree}>
          <KnowledgeStage track={track} tracks={props.tracks} concepts={concepts} />
        </section>
      )}
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </div>
  );
}
