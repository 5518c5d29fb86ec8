import { MathText } from '../../../core/studyText';
import { LessonTexts } from './lessonTexts';
import { answeredValid, isDisputed, optionLabel, submitState, validCount } from './lessonRules';
import type { LessonRoomState } from './useLessonRoom';

/** One question at a time, with the row of all of them, the draft counter and the submission. */
export function QuestionsStage({ room }: { room: LessonRoomState }) {
  const { questions, answers, index, submitting } = room;
  const question = questions[index];
  const count = questions.length;
  const answered = answeredValid(questions, answers);
  const submit = submitState(questions, answers, submitting);
  const disputed = isDisputed(question);
  const last = index >= count - 1;
  return (
    <section className="lesson-questions" aria-label={LessonTexts.stageAnswer}>
      <ol className="lesson-segments">
        {questions.map((each, at) => (
          <li key={at}>
            <button
              type="button"
              title={LessonTexts.questionSegment(at + 1)}
              aria-label={LessonTexts.questionSegment(at + 1)}
              aria-current={at === index ? 'step' : undefined}
              className={`lesson-segment${answers[at] !== undefined ? ' is-answered' : ''}${isDisputed(each) ? ' is-disputed' : ''}`}
              onClick={() => room.setIndex(at)}
            />
          </li>
        ))}
      </ol>
      <p className="lesson-kicker">
        {LessonTexts.questionOf(index + 1, count)}
        {question?.bloom && <span className="lesson-bloom">{question.bloom}</span>}
        {answered > 0 && <span className="lesson-draft">{LessonTexts.draftSaved(answered, count)}</span>}
      </p>
      {question && (
        <>
          <p className="lesson-prompt">
            <MathText text={question.prompt ?? ''} />
          </p>
          {disputed && <p className="lesson-note">{LessonTexts.removedQuestion}</p>}
          <div className="lesson-options" role="radiogroup" aria-label={LessonTexts.questionOf(index + 1, count)}>
            {(question.options ?? []).map((option, at) => (
              <button
                key={at}
                type="button"
                role="radio"
                aria-checked={answers[index] === at}
                className={`lesson-option${answers[index] === at ? ' is-chosen' : ''}`}
                disabled={disputed || submitting}
                onClick={() => room.choose(at)}
              >
                <span className="lesson-option-letter">{optionLabel(at)}</span>
                <MathText text={option} />
              </button>
            ))}
          </div>
        </>
      )}
      {room.submitError !== '' && (
        <p className="lesson-error" role="alert">
          {room.submitError}
        </p>
      )}
      <div className="lesson-controls">
        <button type="button" className="n-btn" onClick={() => room.setStage('ler')}>
          {LessonTexts.rereadLesson}
        </button>
        <button type="button" className="n-btn" disabled={index === 0} onClick={() => room.setIndex(index - 1)}>
          {LessonTexts.previous}
        </button>
        {last ? (
          <button
            type="button"
            className="n-btn n-btn-primary"
            disabled={!submit.enabled}
            onClick={() => void room.submit()}
          >
            {submit.label}
          </button>
        ) : (
          <button type="button" className="n-btn n-btn-primary" onClick={() => room.setIndex(index + 1)}>
            {LessonTexts.next}
          </button>
        )}
      </div>
      <p className="lesson-footer">{LessonTexts.footer(validCount(questions))}</p>
    </section>
  );
}
