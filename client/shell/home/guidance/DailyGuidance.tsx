import { useEffect, useState } from 'react';
import { useAuth } from '../../../core/auth/AuthContext';
import { useFocus } from '../../../core/focus/focusController';
import { buildSteps, eyebrowOf, greetingOf, ledeOf } from './dayGuidance';
import type { Step } from './dayGuidance';
import { GuidanceTexts, MAIN_ACTIONS } from './guidanceTexts';
import { StatePanel } from './StatePanel';
import { useDayData } from './useDayData';
import './guidance.css';

const CLOCK_PERIOD_MS = 30_000;

export interface DailyGuidanceProps {
  studyOn: boolean;
  go(route: string): void;
  ask(message: string): void;
}

function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), CLOCK_PERIOD_MS);
    return () => window.clearInterval(timer);
  }, []);
  return now;
}

const twoDigits = (n: number) => String(n).padStart(2, '0');

/** The Núcleo: a greeting, the day's reading, the next step with its actions, the plan and the user's state. */
export function DailyGuidance({ studyOn, go, ask }: DailyGuidanceProps) {
  const { user } = useAuth();
  const focus = useFocus();
  const day = useDayData(studyOn);
  const now = useNow();
  const date = new Date(now);
  const steps = day.loading ? [] : buildSteps(day, now);
  const [next, ...rest] = steps;
  const plan = rest.slice(0, 5);
  const focusFree = focus.hunt === null;

  const startFocus = (step: Step) => {
    if (!step.card) return;
    focus.openPicker({ ...step.card, name: step.card.title || step.title });
  };

  return (
    <div className="guidance">
      <div className="guidance-main">
        <p className="n-kicker">{eyebrowOf(date)}</p>
        <h1 id="nucleo-title">{greetingOf(user?.name, date.getHours())}</h1>
        <p className="guidance-lede mat" data-words="">
          {ledeOf(steps, day.loading)}
        </p>
        {day.boardFailed && (
          <p className="form-error" role="alert">
            {GuidanceTexts.boardFailed}
          </p>
        )}
        {next && (
          <article className="guidance-next n-card mat" data-strand="">
            <p className="n-kicker">{GuidanceTexts.nextKicker(next.arm)}</p>
            <h2 data-words="">{next.title}</h2>
            <p className="muted">{next.reason}</p>
            <div className="guidance-actions">
              <button type="button" className="n-btn" onClick={() => go(next.go)}>
                {MAIN_ACTIONS[next.kind] ?? GuidanceTexts.goFallback(next.arm)}
              </button>
              {next.card && focusFree && (
                <button type="button" className="n-btn n-btn-ghost" onClick={() => startFocus(next)}>
                  {GuidanceTexts.startFocus}
                </button>
              )}
              <button type="button" className="n-btn n-btn-ghost" onClick={() => ask(GuidanceTexts.askMessage(next.title, next.reason))}>
                {GuidanceTexts.askAssistant}
              </button>
            </div>
          </article>
        )}
        {plan.length > 0 && (
          <ol className="guidance-plan mat" aria-label={GuidanceTexts.plan}>
            {plan.map((step, index) => (
              <li key={step.id} data-strand="">
                <button type="button" className="guidance-plan-step" onClick={() => go(step.go)}>
                  <span className="guidance-plan-number">{twoDigits(index + 2)}</span>
                  <span data-words="">{step.title}</span>
                  <span className="muted">{step.reason}</span>
                  <span className="n-kicker">{step.arm}</span>
                </button>
              </li>
            ))}
          </ol>
        )}
      </div>
      <StatePanel day={day} date={date} focusFree={focusFree} onFocus={() => focus.openPicker()} onJourney={() => go('journey')} />
    </div>
  );
}
