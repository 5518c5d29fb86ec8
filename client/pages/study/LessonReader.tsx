import type { StudyLesson } from '../../core/api/areas/study';
import { MathText, StudyBlocks, StudyFigure } from '../../core/studyText';
import type { Figure } from '../../core/studyText';
import { StudyTexts } from './studyTexts';

/** Today's lesson to read: its text with maths, its figures, and its questions with their options. */
export function LessonReader({ lesson }: { lesson: StudyLesson }) {
  const questions = lesson.questions ?? [];
  const figures = Array.isArray(lesson.figuras) ? (lesson.figuras as Figure[]) : [];
  return (
    <article className="study-reader" aria-label={lesson.title}>
      <h3 className="study-reader-title">{lesson.title}</h3>
      <StudyBlocks text={lesson.content_md ?? ''} />
      {figures.map((figure, index) => (
        <StudyFigure key={index} figure={figure} />
      ))}
      {questions.length > 0 && (
        <section className="study-questions" aria-label={StudyTexts.lessonQuestions}>
          <h4 className="study-section-title">{StudyTexts.lessonQuestions}</h4>
          <ol>
            {questions.map((question, index) => (
              <li key={index} className="study-question">
                <p className="study-question-prompt">
                  <MathText text={question.prompt ?? ''} />
                </p>
                <ol className="study-options" type="A">
                  {(question.options ?? []).map((option, at) => (
                    <li key={at}>
                      <MathText text={option} />
                    </li>
                  ))}
                </ol>
              </li>
            ))}
          </ol>
        </section>
      )}
    </article>
  );
}
