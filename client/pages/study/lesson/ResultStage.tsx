import type { StudyConcept } from '../../../core/api/areas/study';
import { MathText } from '../../../core/studyText';
import { studyTimeText, weakestConcepts } from '../studyRules';
import { ConceptBars, ConceptDeltaBars } from './ConceptBars';
import { LessonTexts } from './lessonTexts';
import { isDisputed, lessonAnswers, levelLine, optionLabel, outcomeView, scoreOf } from './lessonRules';
import type { LessonRoomState } from './useLessonRoom';

export interface ResultStageProps {
  room: LessonRoomState;
  labels: Readonly<Record<string, string>>;
  concepts: readonly StudyConcept[];
  waitingLessons: number;
  generationBusy: boolean;
  onRequestLesson(): void;
  onClose(): void;
}

const LEARNED_FALLBACK = 3;

/** The level decision, the points, what was learned, the next step and the correction. */
export function ResultStage({ room, labels, concepts, waitingLessons, generationBusy, onRequestLesson, onClose }: ResultStageProps) {
  const result = room.result;
  if (result === null) return null;
  const lesson = result.lesson ?? room.lesson;
  const questions = lesson.questions ?? [];
  const answers = lessonAnswers(lesson);
  const view = outcomeView(result.outcome);
  const score = scoreOf(result, questions.length);
  const after = result.level_after ?? result.level_before ?? 1;
  const exp = result.exp_awarded ?? 0;
  const time = studyTimeText(lesson.study_seconds);
  const showDeltas = !room.reopened && room.deltas.length > 0;
  return (
    <section className="lesson-result" aria-label={LessonTexts.stageResult}>
      <div className="lesson-outcome" style={{ borderColor: `var(${view.tone})` }}>
        <p className="lesson-kicker" style={{ color: `var(${view.tone})` }}>
          {view.kicker}
        </p>
        <h2>{view.title}</h2>
        <p>{levelLine(result, labels)}</p>
        <ul className="lesson-chips">
          {exp > 0 && <li>{LessonTexts.pointsChip(exp)}</li>}
          {exp > 0 && <li>{LessonTexts.intChip}</li>}
          {result.exp_result?.leveled_up && <li>{LessonTexts.systemLevelChip(result.exp_result.new_level ?? 1)}</li>}
          {result.card_completed && <li>{LessonTexts.cardChip}</li>}
          {time !== null && <li>{LessonTexts.studyTimeChip(time)}</li>}
        </ul>
        <p className="lesson-score">
          <strong>
            {score.correct}/{score.total}
          </strong>{' '}
          {LessonTexts.percentRight(score.percent)}
        </p>
      </div>

      <div className="lesson-card">
        <p className="lesson-kicker">{LessonTexts.learned}</p>
        {showDeltas ? (
          <ConceptDeltaBars deltas={room.deltas} />
        ) : (
          <ConceptBars concepts={weakestConcepts(concepts, LEARNED_FALLBACK)} />
        )}
        <button type="button" className="n-btn" onClick={() => room.setStage('arvore')}>
          {LessonTexts.seeInTree}
        </button>
      </div>

      <div className="lesson-card">
        <p className="lesson-kicker">{LessonTexts.nextStep}</p>
        {waitingLessons > 0 && !room.reopened ? (
          <>
            <p>{LessonTexts.waiting(waitingLessons)}</p>
            <button type="button" className="n-btn n-btn-primary" disabled={room.loadingNext} onClick={() => void room.openNext()}>
              {LessonTexts.openNext}
            </button>
          </>
        ) : (
          <>
            <p>{result.outcome === 'LEVEL_UP' ? LessonTexts.tomorrowUp(after) : LessonTexts.tomorrowOther(after)}</p>
            <button type="button" className="n-btn n-btn-primary" disabled={generationBusy} onClick={onRequestLesson}>
              {generationBusy ? LessonTexts.generating : LessonTexts.generateNow}
            </button>
          </>
        )}
        <button type="button" className="n-btn" onClick={onClose}>
          {LessonTexts.backToToday}
        </button>
        {room.nextError !== '' && (
          <p className="lesson-error" role="alert">
            {room.nextError}
          </p>
        )}
      </div>

      <div className="lesson-card">
        <p className="lesson-kicker">{LessonTexts.correction}</p>
        <ol className="lesson-correction">
          {questions.map((question, at) => {
            const given = answers[at];
            const key = question.answer_index;
            const right = answers[at] === key;
            const disputed = isDisputed(question);
            const text = (index: number | undefined) =>
              index !== undefined && question.options?.[index] !== undefined ? optionLabel(index) : '·';
            const mark = disputed ? '⚠' : right ? '✓' : '✗';
            return (
              <li key={at} className={`lesson-correction-item${disputed ? ' is-disputed' : right ? ' is-right' : ' is-wrong'}`}>
                <p className="lesson-correction-prompt">
                  <span className="lesson-correction-mark" aria-hidden="true">
                    {mark}
                  </span>{' '}
                  <MathText text={`${at + 1}. ${question.prompt ?? ''}`} />
                </p>
                <p>{right ? LessonTexts.markedRight(text(key)) : LessonTexts.markedWrong(text(given), text(key))}</p>
                {question.explanation && (
                  <p className="lesson-explanation">
                    <MathText text={question.explanation} />
                  </p>
                )}
                {disputed ? (
                  <p className="lesson-note">{LessonTexts.disputedNote}</p>
                ) : (
                  !right &&
                  (room.disputeIndex === at ? (
                    <DisputeForm room={room} />
                  ) : (
                    <button type="button" className="lesson-link" onClick={() => room.openDispute(at)}>
                      {LessonTexts.keyIsWrong}
                    </button>
                  ))
                )}
              </li>
            );
          })}
        </ol>
      </div>
    </section>
  );
}

function DisputeForm({ room }: { room: LessonRoomState }) {
  return (
    <form
      className="lesson-dispute"
      onSubmit={(event) => {
        event.preventDefault();
        void room.sendDispute();
      }}
    >
      <input
        type="text"
        value={room.reason}
        placeholder={LessonTexts.disputePlaceholder}
        aria-label={LessonTexts.disputePlaceholder}
        onChange={(event) => room.setReason(event.target.value)}
      />
      <button type="submit" className="n-btn n-btn-primary" disabled={room.disputing}>
        {room.disputing ? LessonTexts.disputeSending : LessonTexts.disputeSend}
      </button>
      <button type="button" className="lesson-link" onClick={() => room.openDispute(null)}>
        {LessonTexts.disputeCancel}
      </button>
      <p className="lesson-note">{LessonTexts.disputeNote}</p>
    </form>
  );
}
