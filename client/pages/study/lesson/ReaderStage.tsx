import type { CSSProperties } from 'react';
import type { StudyConcept, StudyDoubt, TrackSource } from '../../../core/api/areas/study';
import { sessionUserId } from '../../../core/session/session';
import { StudyBlocks, StudyFigure } from '../../../core/studyText';
import type { Figure } from '../../../core/studyText';
import { levelLabel, sameId, sourceIcon, weakestConcepts } from '../studyRules';
import { NarrationPlayer } from '../narration/NarrationPlayer';
import { HandwritingTexts } from '../handwriting/handwritingTexts';
import { ConceptBars } from './ConceptBars';
import { LessonTexts } from './lessonTexts';
import { isAnswered } from './lessonRules';
import type { ReadingPrefs } from './readingPrefs';
import { zoomIn, zoomOut } from './readingPrefs';
import type { LessonRoomState } from './useLessonRoom';

const SIDE_CONCEPTS = 5;
const SOURCE_MARKS = { document: '📄', video: '🎬', handwriting: '✍', file: '📁' } as const;

export interface ReaderStageProps {
  room: LessonRoomState;
  labels: Readonly<Record<string, string>>;
  concepts: readonly StudyConcept[];
  doubts: readonly StudyDoubt[];
  sources: readonly TrackSource[];
  prefs: ReadingPrefs;
  onPrefs(prefs: ReadingPrefs): void;
  immersive: boolean;
  onImmersive(on: boolean): void;
  onAnnotate(): void;
}

/** "YYYY-MM-DD" as day/month. */
const dayMonth = (date: string | undefined) => (date && date.length >= 10 ? `${date.slice(8, 10)}/${date.slice(5, 7)}` : '');

/** The lesson to read, with its reading tools and, beside it, its concepts, doubts and sources. */
export function ReaderStage(props: ReaderStageProps) {
  const { room, labels, prefs, onPrefs, immersive } = props;
  const lesson = room.lesson;
  const level = lesson.level ?? 1;
  const figures = Array.isArray(lesson.figuras) ? (lesson.figuras as Figure[]) : [];
  const articleStyle: CSSProperties = {
    fontSize: `${Math.round(16 * prefs.zoom * 10) / 10}px`,
    lineHeight: 1.7,
    fontFamily: prefs.serif ? 'Georgia, serif' : undefined,
    filter: prefs.sepia ? 'sepia(0.35) brightness(0.95)' : undefined,
  };
  const answeredOrResult = room.result !== null || isAnswered(lesson);
  const doubts = props.doubts.filter((doubt) => sameId(doubt.lesson_id, lesson.id));
  const weakest = weakestConcepts(props.concepts, SIDE_CONCEPTS);
  return (
    <div className="lesson-reader">
      <div className={`lesson-tools${immersive ? ' is-immersive' : ''}`} role="toolbar">
        <button type="button" title={LessonTexts.zoomOut} aria-label={LessonTexts.zoomOut} onClick={() => onPrefs({ ...prefs, zoom: zoomOut(prefs.zoom) })}>
          A−
        </button>
        <button type="button" title={LessonTexts.zoomIn} aria-label={LessonTexts.zoomIn} onClick={() => onPrefs({ ...prefs, zoom: zoomIn(prefs.zoom) })}>
          A+
        </button>
        <button
          type="button"
          aria-pressed={prefs.serif}
          title={prefs.serif ? LessonTexts.serifOn : LessonTexts.serifOff}
          onClick={() => onPrefs({ ...prefs, serif: !prefs.serif })}
        >
          Aa
        </button>
        <button
          type="button"
          aria-pressed={prefs.sepia}
          title={prefs.sepia ? LessonTexts.sepiaOn : LessonTexts.sepiaOff}
          aria-label={prefs.sepia ? LessonTexts.sepiaOn : LessonTexts.sepiaOff}
          onClick={() => onPrefs({ ...prefs, sepia: !prefs.sepia })}
        >
          ◐
        </button>
        <button
          type="button"
          aria-pressed={immersive}
          title={immersive ? LessonTexts.immersiveOn : LessonTexts.immersiveOff}
          aria-label={immersive ? LessonTexts.immersiveOn : LessonTexts.immersiveOff}
          onClick={() => props.onImmersive(!immersive)}
        >
          ⤢
        </button>
        <button type="button" title={HandwritingTexts.annotateLessonTitle} onClick={props.onAnnotate}>
          {HandwritingTexts.annotateLesson}
        </button>
      </div>
      <p className="lesson-note">{LessonTexts.stuckHint}</p>
      <div className="lesson-reader-columns">
        <div>
          <NarrationPlayer
            lessonId={String(lesson.id)}
            lessonKey={JSON.stringify([lesson.id, lesson.title, lesson.level, lesson.content_md, lesson.figuras])}
            userId={sessionUserId()}
          />
          <article className="lesson-article" style={articleStyle} aria-label={lesson.title}>
            <p className="lesson-chip">{LessonTexts.levelChip(level, levelLabel(labels, level))}</p>
            <p className="lesson-date">
              {dayMonth(lesson.lesson_date)}
              {props.sources.length > 0 && LessonTexts.fromSources(props.sources.length)}
            </p>
            <h2 className="lesson-title">{lesson.title}</h2>
            <StudyBlocks text={lesson.content_md ?? ''} />
            {figures.map((figure, at) => (
              <StudyFigure key={at} figure={figure} />
            ))}
          </article>
          <button type="button" className="n-btn n-btn-primary lesson-go" onClick={room.goToQuestions}>
            {answeredOrResult ? LessonTexts.seeCorrection : LessonTexts.goToQuestions(room.questions.length)}
          </button>
        </div>
        <aside className="lesson-side">
          {weakest.length > 0 && (
            <section>
              <p className="lesson-kicker">
                {LessonTexts.conceptsAtPlay}{' '}
                <button type="button" className="lesson-link" onClick={() => room.setStage('arvore')}>
                  {LessonTexts.tree}
                </button>
              </p>
              <ConceptBars concepts={weakest} />
            </section>
          )}
          {doubts.length > 0 && (
            <section>
              <p className="lesson-kicker">{LessonTexts.lessonDoubts}</p>
              <ul>
                {doubts.map((doubt) => (
                  <li key={doubt.id}>{doubt.question ?? doubt.excerpt}</li>
                ))}
              </ul>
            </section>
          )}
          {props.sources.length > 0 && (
            <section>
              <p className="lesson-kicker">{LessonTexts.trackSources}</p>
              <ul>
                {props.sources.map((source) => (
                  <li key={source.id}>
                    <span aria-hidden="true">{SOURCE_MARKS[sourceIcon(source.title)]}</span> {source.title}
                  </li>
                ))}
              </ul>
            </section>
          )}
        </aside>
      </div>
    </div>
  );
}
