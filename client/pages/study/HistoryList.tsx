import type { StudyLesson } from '../../core/api/areas/study';
import { answeredLessons, outcomeIcon, studyTimeText } from './studyRules';
import type { OutcomeIcon } from './studyRules';
import { StudyTexts } from './studyTexts';

const OUTCOME_MARKS: Readonly<Record<OutcomeIcon, { mark: string; label: string }>> = {
  up: { mark: '▲', label: 'subiu de nível' },
  hold: { mark: '■', label: 'manteve o nível' },
  cap: { mark: '◆', label: 'no nível máximo' },
  down: { mark: '▼', label: 'desceu de nível' },
};

export interface HistoryListProps {
  lessons: readonly StudyLesson[];
  /** Opens an answered lesson on its result, where a wrong key can still be disputed. */
  onReopen(lesson: StudyLesson): void;
}

/** The answered lessons of the track, in the server's order. */
export function HistoryList({ lessons, onReopen }: HistoryListProps) {
  const answered = answeredLessons(lessons);
  if (answered.length === 0) return null;
  return (
    <section className="study-card study-history" aria-label={StudyTexts.history}>
      <h3 className="study-section-title">{StudyTexts.history}</h3>
      <ul>
        {answered.map((lesson) => {
          const outcome = OUTCOME_MARKS[outcomeIcon(lesson.outcome)];
          const time = studyTimeText(lesson.study_seconds);
          return (
            <li key={lesson.id}>
              <button
                type="button"
                className="study-history-row"
                title={StudyTexts.reopenLesson}
                onClick={() => onReopen(lesson)}
              >
                <span className="study-history-date">{(lesson.lesson_date ?? '').slice(5)}</span>
                <span className="study-history-title">{lesson.title}</span>
                <span>
                  {lesson.score_correct ?? 0}/{lesson.score_total ?? 0}
                </span>
                {time && <span>{time}</span>}
                <span className={`study-outcome is-${outcomeIcon(lesson.outcome)}`} role="img" aria-label={outcome.label}>
                  {outcome.mark}
                </span>
                {lesson.questions?.some((question) => question.disputed) && (
                  <span className="study-disputed" title={StudyTexts.disputed}>
                    ⚑
                  </span>
                )}
                <span>nv{lesson.level ?? 1}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
