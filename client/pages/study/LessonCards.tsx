import type { StudyLesson, StudyTrackRecord } from '../../core/api/areas/study';
import { isOverdue, levelLabel, otherWaitingTracks, trackLevel } from './studyRules';
import { StudyTexts } from './studyTexts';

export interface TodayLessonProps {
  lesson: StudyLesson;
  labels: Readonly<Record<string, string>>;
  today: string;
  sourceCount: number;
  lessonNumber: number | null;
  onStart(): void;
}

/** The lesson waiting to be studied. */
export function TodayLessonCard({ lesson, labels, today, sourceCount, lessonNumber, onStart }: TodayLessonProps) {
  const level = lesson.level ?? 1;
  const overdue = isOverdue(lesson.lesson_date, today);
  const questions = lesson.questions?.length ?? 0;
  const fromSources = sourceCount > 0 ? `, geradas a partir das suas ${sourceCount} fonte(s)` : '';
  return (
    <section className={`study-card study-today${overdue ? ' is-overdue' : ''}`} aria-label={lesson.title}>
      <p className="study-kicker">
        {overdue ? StudyTexts.lessonOverdue : StudyTexts.lessonOfDay} · NÍVEL {level}: {levelLabel(labels, level).toUpperCase()}
      </p>
      {overdue && <p className="study-note">{StudyTexts.overdueSince(lesson.lesson_date ?? '')}</p>}
      <h3 className="study-today-title">{lesson.title}</h3>
      <p>
        {questions} questões no seu nível{fromSources}. Seu nível sobe com 80% de acerto e diminui abaixo de 50%.
      </p>
      <ul className="study-facts">
        <li>{questions} questões</li>
        <li>até +{level * 25} pontos · +1 INT</li>
        {sourceCount > 0 && <li>{sourceCount} fontes</li>}
      </ul>
      <div className="study-actions">
        <button type="button" className="n-btn n-btn-primary" onClick={onStart}>
          {StudyTexts.startLesson}
          {lessonNumber !== null && ` · ${lessonNumber}ª`}
        </button>
      </div>
    </section>
  );
}

export interface NoLessonProps {
  track: StudyTrackRecord;
  tracks: readonly StudyTrackRecord[];
  labels: Readonly<Record<string, string>>;
  busy: boolean;
  onOpenTrack(track: StudyTrackRecord): void;
  onRequest(): void;
}

/** No lesson waits on this track: where one waits instead, and asking for the next one now. */
export function NoLessonCard({ track, tracks, labels, busy, onOpenTrack, onRequest }: NoLessonProps) {
  const elsewhere = otherWaitingTracks(tracks, track.id);
  const level = trackLevel(track);
  return (
    <section className="study-card study-no-lesson">
      <p>
        {StudyTexts.noPendingLead}
        <strong>{StudyTexts.noPendingBold}</strong>.
      </p>
      {elsewhere.length > 0 && (
        <div className="study-elsewhere">
          <p>{elsewhere.length === 1 ? StudyTexts.oneElsewhere : StudyTexts.manyElsewhere(elsewhere.length)}</p>
          {elsewhere.map((other) => (
            <button key={other.id} type="button" className="study-chip" onClick={() => onOpenTrack(other)}>
              {other.title}
            </button>
          ))}
        </div>
      )}
      <p>{StudyTexts.nextAt7(level, levelLabel(labels, level))}</p>
      <div className="study-actions">
        <button type="button" className="n-btn n-btn-primary" disabled={busy} onClick={onRequest}>
          {busy ? StudyTexts.generating : StudyTexts.generateNow}
        </button>
      </div>
      {busy && <p className="study-note">{StudyTexts.followAbove}</p>}
    </section>
  );
}
