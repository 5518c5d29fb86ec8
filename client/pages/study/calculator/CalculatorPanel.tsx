import { useState } from 'react';
import type { KeyboardEvent } from 'react';
import { formatResult } from './calculatorEngine';
import type { AngleUnit } from './calculatorEngine';
import { KEY_ROWS, WIDE_KEYS, initialCalculator, pressKey, typeExpression } from './calculatorState';
import { CalculatorTexts } from './calculatorTexts';
import './calculator.css';

const UNITS: readonly { unit: AngleUnit; label: string }[] = [
  { unit: 'deg', label: CalculatorTexts.degrees },
  { unit: 'rad', label: CalculatorTexts.radians },
];

/** The scientific calculator: a typed or keyed expression, degrees or radians, and the previous answer. */
export function CalculatorPanel({ className = '' }: { className?: string }) {
  const [state, setState] = useState(initialCalculator);

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      setState((current) => pressKey(current, '='));
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      setState((current) => pressKey(current, 'C'));
    }
  };

  return (
    <section className={`calculator ${className}`} aria-label={CalculatorTexts.title}>
      <input
        className="calculator-expression"
        aria-label={CalculatorTexts.expression}
        placeholder={CalculatorTexts.placeholder}
        value={state.expression}
        onChange={(event) => setState((current) => typeExpression(current, event.target.value))}
        onKeyDown={onKeyDown}
        spellCheck={false}
        autoComplete="off"
      />
      <output className={`calculator-result${state.error ? ' is-error' : ''}`} aria-live="polite">
        {state.error ? CalculatorTexts.failed : state.result}
      </output>
      <div className="calculator-units" role="radiogroup" aria-label={CalculatorTexts.unitSwitch}>
        {UNITS.map(({ unit, label }) => (
          <button
            key={unit}
            type="button"
            className="n-choice"
            role="radio"
            aria-checked={state.unit === unit}
            onClick={() => setState((current) => ({ ...current, unit }))}
          >
            {label}
          </button>
        ))}
      </div>
      <div className="calculator-keys">
        {KEY_ROWS.flat().map((key) => (
          <button
            key={key}
            type="button"
            className={`calculator-key${WIDE_KEYS.has(key) ? ' is-wide' : ''}${key === '=' ? ' is-equals' : ''}`}
            onClick={() => setState((current) => pressKey(current, key))}
          >
            {key}
          </button>
        ))}
      </div>
      <p className="calculator-foot">
        {state.unit === 'deg' ? CalculatorTexts.footDegrees : CalculatorTexts.footRadians}
        {CalculatorTexts.footLogs}
        {state.ans !== null && (
          <>
            <br />
            {CalculatorTexts.footAns(formatResult(state.ans))}
          </>
        )}
      </p>
    </section>
  );
}
