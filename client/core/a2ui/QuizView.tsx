import { useId, useState } from 'react';
import type { QuizQuestion } from './a2uiData';
import { A2UI_TEXTS } from './a2uiTexts';

/** How an option looks once its question is answered. */
function optionState(question: QuizQuestion, chosen: number | undefined, option: number): string {
  if (chosen === undefined) return '';
  if (option === question.answer) return ' is-correct';
  if (option === chosen) return ' is-wrong';
  return ' is-dimmed';
}

function optionMark(question: QuizQuestion, chosen: number | undefined, option: number): string | null {
  if (chosen === undefined) return null;
  if (option === question.answer) return '✓';
  if (option === chosen) return '✗';
  return null;
}

interface QuestionViewProps {
  number: number;
  question: QuizQuestion;
  chosen: number | undefined;
  onChoose: (option: number) => void;
}

function QuestionView({ number, question, chosen, onChoose }: QuestionViewProps) {
  const promptId = useId();
  const answered = chosen !== undefined;
  return (
    <li className="a2ui-question">
      <p id={promptId} className="a2ui-question-text">
        {number}. {question.q}
      </p>
      <div className="a2ui-options" role="group" aria-labelledby={promptId}>
        {question.options.map((option, index) => {
          const mark = optionMark(question, chosen, index);
          return (
            <button
              key={index}
              type="button"
              // Answered options stay focusable, so a keyboard user keeps their place in the quiz.
              aria-disabled={answered}
              aria-pressed={chosen === index}
              className={`n-btn a2ui-option${optionState(question, chosen, index)}`}
              onClick={() => {
                if (!answered) onChoose(index);
              }}
            >
              {mark && <span aria-hidden="true">{mark}</span>}
              {option}
            </button>
          );
        })}
      </div>
      {answered && question.explanation !== null && <p className="a2ui-explanation">{question.explanation}</p>}
    </li>
  );
}

/** A quiz the agent wrote; the answers stay in this view and go nowhere. */
export function QuizView({ questions }: { questions: QuizQuestion[] }) {
  const [chosen, setChosen] = useState<Record<number, number>>({});
  if (questions.length === 0) return null;
  const answered = questions.filter((_, index) => chosen[index] !== undefined).length;
  const correct = questions.filter((question, index) => chosen[index] === question.answer).length;
  return (
    <div role="group" className="n-card a2ui-quiz" aria-label={A2UI_TEXTS.quiz}>
      <header className="a2ui-widget-head">
        <span className="n-kicker">{A2UI_TEXTS.quiz}</span>
        <span className="a2ui-quiz-count" aria-live="polite">
          {answered}/{questions.length}
          {answered === questions.length && A2UI_TEXTS.quizCorrect(correct)}
        </span>
      </header>
      <ol className="a2ui-questions">
        {questions.map((question, index) => (
          <QuestionView
            key={index}
            number={index + 1}
            question={question}
            chosen={chosen[index]}
            onChoose={(option) => setChosen((previous) => ({ ...previous, [index]: option }))}
          />
        ))}
      </ol>
    </div>
  );
}
