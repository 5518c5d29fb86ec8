import { evaluate, formatResult } from './calculatorEngine';
import type { AngleUnit } from './calculatorEngine';

/** What the calculator shows and remembers; the previous answer lives only while it is open. */
export interface CalculatorState {
  expression: string;
  result: string;
  ans: number | null;
  justEvaluated: boolean;
  error: boolean;
  unit: AngleUnit;
}

export const initialCalculator: CalculatorState = {
  expression: '',
  result: '',
  ans: null,
  justEvaluated: false,
  error: false,
  unit: 'deg',
};

/** The key grid, row by row; "0" and "=" span two columns. */
export const KEY_ROWS: readonly (readonly string[])[] = [
  ['sin', 'cos', 'tan', '(', ')', '⌫'],
  ['asin', 'acos', 'atan', 'ln', 'log', 'C'],
  ['x²', 'xʸ', '√', '1/x', '|x|', 'x!'],
  ['7', '8', '9', '÷', 'π', 'e'],
  ['4', '5', '6', '×', '%', 'Ans'],
  ['1', '2', '3', '-', 'exp', '±'],
  ['0', '.', '+', '='],
];

export const WIDE_KEYS: ReadonlySet<string> = new Set(['0', '=']);

const FUNCTION_KEYS: ReadonlySet<string> = new Set(['sin', 'cos', 'tan', 'asin', 'acos', 'atan', 'ln', 'log', 'exp']);
const OPERATOR_KEYS: Readonly<Record<string, string>> = { '+': '+', '-': '-', '×': '×', '÷': '÷', '%': '%', 'xʸ': '^' };
const ANS = 'Ans';

/** Evaluates the expression; anything but a finite number is an error and leaves the previous answer alone. */
export function evaluateState(state: CalculatorState): CalculatorState {
  let value: number;
  try {
    value = evaluate(state.expression, state.unit, state.ans);
  } catch {
    value = NaN;
  }
  if (!Number.isFinite(value)) return { ...state, result: '', error: true, justEvaluated: false };
  return { ...state, result: formatResult(value), ans: value, justEvaluated: true, error: false };
}

/** The expression a key builds around what is there ("Ans" right after a result). */
function keyedExpression(state: CalculatorState, key: string): string {
  const b = state.justEvaluated ? ANS : state.expression;
  if (FUNCTION_KEYS.has(key)) return state.justEvaluated ? `${key}(${ANS})` : `${state.expression}${key}(`;
  const operator = OPERATOR_KEYS[key];
  if (operator !== undefined) return `${b}${operator}`;
  switch (key) {
    case 'x²':
      return `(${b})^2`;
    case '√':
      return b === '' ? 'sqrt(' : `sqrt(${b})`;
    case '1/x':
      return `1÷(${b})`;
    case '|x|':
      return b === '' ? 'abs(' : `abs(${b})`;
    case 'x!':
      return `(${b})!`;
    case '±':
      return b === '' ? '-' : `-(${b})`;
    default:
      return state.justEvaluated ? key : `${state.expression}${key}`;
  }
}

/** One key of the grid. */
export function pressKey(state: CalculatorState, key: string): CalculatorState {
  if (key === '=') return evaluateState(state);
  const cleared = { ...state, result: '', justEvaluated: false, error: false };
  if (key === 'C') return { ...cleared, expression: '', ans: null };
  if (key === '⌫') {
    const shown = state.justEvaluated && state.ans !== null ? formatResult(state.ans) : state.expression;
    return { ...cleared, expression: Array.from(shown).slice(0, -1).join('') };
  }
  return { ...cleared, expression: keyedExpression(state, key) };
}

/** The expression typed in the field. */
export const typeExpression = (state: CalculatorState, expression: string): CalculatorState => ({
  ...state,
  expression,
  result: '',
  justEvaluated: false,
  error: false,
});
