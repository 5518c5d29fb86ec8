import { useEffect, useState } from 'react';
import type { ReviewItem } from '../../../core/api/areas/review';
import { LoadingCard } from '../../../core/cards/LoadingCard';
import { MathText } from '../../../core/studyText';
import { intervalText, isFlashcard, retrievedPercent } from './reviewRules';
import { GRADES, KIND_NAMES, ReviewTexts } from './reviewTexts';
import { useReviewSession, type QuizAnswer } from './useReviewSession';
import './review.css';

const KIND_ICONS: Record<string, string> = { quiz: '?', flashcard_fact: '◆', flashcard_relation: '⇄' };
/** Neither part of the progress bar shrinks to nothing, so both stay animatable. */
const MIN_PART = 0.0001;

export interface ReviewSessionProps {
  /** The user's tracks by id, to name an item's track. */
  trackTitles: ReadonlyMap<string, string>;
  /** "Voltar às trilhas": the page tells the stage and goes back to the tracks. */
  onLeave: () => void;
}

/** The spaced review session: the due items one at a time, graded or corrected by the server. */
export function ReviewSession({ trackTitles, onLeave }: ReviewSessionProps) {
  const { state, load, answer, next } = useReviewSession();
  const { items, index, stats, tally } = state;

  if (state.loading) return <LoadingCard message={ReviewTexts.loading} />;
  if (state.error !== '') {
    return (
      <section className="review-session" role="alert">
        <p className="review-error">{state.error}</p>
      </section>
    );
  }
  const back = (
    <button type="button" className="review-button" onClick={onLeave}>
      {ReviewTexts.backToTracks}
    </button>
  );
  if (items.length === 0) {
    return (
      <section className="review-session review-closing">
        <p className="review-title">{ReviewTexts.nothingDue}</p>
        <p>{stats !== null && stats.total > 0 ? ReviewTexts.inMemory(stats.total) : ReviewTexts.whereItemsComeFrom}</p>
        {back}
      </section>
    );
  }
  const item = items[index];
  if (item === undefined) {
    return (
      <section className="review-session review-closing">
        <p className="review-title">{ReviewTexts.sessionOver}</p>
        <p>
          {ReviewTexts.sessionTally(tally.reviewed, retrievedPercent(tally))}
          {tally.points > 0 ? ReviewTexts.tallyPoints(tally.points) : ''}
        </p>
        <p>{ReviewTexts.comesBack}</p>
        <div className="review-row">
          <button type="button" className="review-button" onClick={() => void load()}>
            {ReviewTexts.fetchMore}
          </button>
          {back}
        </div>
      </section>
    );
  }

  const trackTitle = item.track_id ? trackTitles.get(item.track_id) : undefined;
  const lapses = item.lapses ?? 0;
  return (
    <section className="review-session" aria-label={ReviewTexts.kicker}>
      <header className="review-header">
        <span className="review-kicker">{ReviewTexts.kicker}</span>
        {tally.points > 0 ? <span className="review-points">{ReviewTexts.points(tally.points)}</span> : null}
        <span className="review-count">
          {index + 1} / {items.length}
        </span>
      </header>
      <div className="review-progress" aria-hidden="true">
        <span className="review-progress-done" style={{ flexGrow: Math.max(MIN_PART, index) }} />
        <span className="review-progress-left" style={{ flexGrow: Math.max(MIN_PART, items.length - index) }} />
      </div>
      <p className="review-meta">
        <span aria-hidden="true">{KIND_ICONS[item.kind] ?? KIND_ICONS.quiz}</span>{' '}
        {KIND_NAMES[item.kind] ?? KIND_NAMES.quiz}
        {item.bloom ? <span className="review-tag">{item.bloom}</span> : null}
        {lapses > 0 ? <span className="review-lapses">{ReviewTexts.lapses(lapses)}</span> : null}
        <span className="review-when">
          {trackTitle ? `${trackTitle} · ` : ''}
          {ReviewTexts.dueToday}
        </span>
      </p>
      {isFlashcard(item.kind) ? (
        <Flashcard key={item.id} item={item} sending={state.sending} onGrade={(nota) => void answer({ nota })} />
      ) : (
        <Quiz
          key={item.id}
          item={item}
          sending={state.sending}
          answer={state.quizAnswer}
          onChoose={(choice) => void answer({ choice })}
          onNext={next}
        />
      )}
      {stats !== null ? (
        <p className="review-footer">
          {ReviewTexts.perItem}
          {stats.exp_remaining > 0 ? ReviewTexts.pointsLeft(stats.exp_remaining) : ReviewTexts.dailyCap}
        </p>
      ) : null}
    </section>
  );
}

function Flashcard({ item, sending, onGrade }: { item: ReviewItem; sending: boolean; onGrade: (nota: number) => void }) {
  const [revealed, setRevealed] = useState(false);
  useEffect(() => setRevealed(false), [item.id]);
  const { front = '', back = '', hint = '' } = item.payload;
  return (
    <div className="review-card">
      <div className="review-front">
        <MathText text={front} />
      </div>
      {revealed ? (
        <>
          <div className="review-back">
            <MathText text={back} />
          </div>
          <div className={`review-grades${sending ? ' is-sending' : ''}`}>
            {GRADES.map((grade) => (
              <button
                key={grade.nota}
                type="button"
                className={`review-grade tone-${grade.tone}`}
                disabled={sending}
                onClick={() => onGrade(grade.nota)}
              >
                <strong>{grade.label}</strong>
                <small>{grade.hint}</small>
              </button>
            ))}
          </div>
        </>
      ) : (
        <>
          {hint !== '' ? (
            <p className="review-hint">
              <MathText text={ReviewTexts.hint(hint)} />
            </p>
          ) : null}
          <button type="button" className="review-button" onClick={() => setRevealed(true)}>
            {ReviewTexts.showAnswer}
          </button>
          <p className="review-nudge">{ReviewTexts.tryFirst}</p>
        </>
      )}
    </div>
  );
}

interface QuizProps {
  item: ReviewItem;
  sending: boolean;
  answer: QuizAnswer | null;
  onChoose: (choice: number) => void;
  onNext: () => void;
}

function Quiz({ item, sending, answer, onChoose, onNext }: QuizProps) {
  const [chosen, setChosen] = useState<number | null>(null);
  const options = item.payload.options ?? [];
  const right = answer?.grade.item?.payload?.answer_index;
  const optionClass = (index: number) => {
    if (answer === null) return chosen === index ? ' is-chosen' : '';
    if (index === right) return ' is-right';
    if (index === answer.choice) return ' is-wrong';
    return ' is-dimmed';
  };
  return (
    <div className="review-card">
      <div className="review-front">
        <MathText text={item.payload.prompt ?? ''} />
      </div>
      <div className="review-options">
        {options.map((option, index) => (
          <button
            key={index}
            type="button"
            className={`review-option${optionClass(index)}`}
            disabled={sending || answer !== null}
            onClick={() => {
              setChosen(index);
              onChoose(index);
            }}
          >
            <MathText text={option} />
          </button>
        ))}
      </div>
      {answer !== null ? (
        <>
          {answer.grade.item?.payload?.explanation ? (
            <div className="review-back">
              <MathText text={answer.grade.item.payload.explanation} />
            </div>
          ) : null}
          <div className="review-row">
            <strong className={answer.grade.correct ? 'review-recovered' : 'review-escaped'}>
              {answer.grade.correct ? ReviewTexts.recovered : ReviewTexts.escaped}
            </strong>
            <span>{ReviewTexts.correctedByServer(intervalText(answer.grade.intervalo_dias))}</span>
            <button type="button" className="review-button" onClick={onNext}>
              {ReviewTexts.next}
            </button>
          </div>
        </>
      ) : null}
    </div>
  );
}
