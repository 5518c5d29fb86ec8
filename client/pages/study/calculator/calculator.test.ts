import { describe, expect, it } from 'vitest';
import { CalculatorError, evaluate, formatResult } from './calculatorEngine';
import type { AngleUnit } from './calculatorEngine';
import { initialCalculator, pressKey, typeExpression } from './calculatorState';
import type { CalculatorState } from './calculatorState';

const outcome = (text: string, unit: AngleUnit = 'deg', ans: number | null = null): number | string => {
  try {
    return evaluate(text, unit, ans);
  } catch (error) {
    if (error instanceof CalculatorError) return error.message;
    throw error;
  }
};

describe('evaluating an expression', () => {
  it.each([
    // operators, precedence and associativity
    ['1+2-4', -1],
    ['2+3×4', 14],
    ['2*3/4', 1.5],
    ['8÷2÷2', 2],
    ['10-4-3', 3],
    ['2^3^2', 512],
    ['-2^2', -4],
    ['2×-3', -6],
    ['--3', 3],
    ['+3', 3],
    ['2^-1', 0.5],
    ['√16', 4],
    ['√4!', Math.sqrt(24)],
    ['2√9', 6],
    ['50%', 0.5],
    ['200×10%', 20],
    ['3!', 6],
    ['0!', 1],
    ['3!2', 12],
    ['(1+2)×3', 9],
    // implicit multiplication
    ['2π', 2 * Math.PI],
    ['2(3)', 6],
    ['(2)(3)', 6],
    ['2 3', 6],
    ['2pi', 2 * Math.PI],
    ['3e', 3 * Math.E],
    ['2sin(30)+3!', 7],
    // numbers: decimal comma, fraction alone, exponent, minus sign character
    ['3,5/2', 1.75],
    ['.5+.25', 0.75],
    ['1.5e3', 1500],
    ['2E-2', 0.02],
    ['5 − 7', -2],
    // functions in degrees
    ['sin 30', 0.5],
    ['cos(60)', 0.5],
    ['tan(45)', 1],
    ['asin(1)', 90],
    ['acos(0)', 90],
    ['atan(1)', 45],
    ['sqrt(2)^2', 2],
    ['exp(0)', 1],
    ['ln(e)', 1],
    ['log(1000)', 3],
    ['abs(-4)', 4],
    ['SIN(30)', 0.5],
  ])('%s = %s', (text, expected) => {
    expect(outcome(text)).toBeCloseTo(expected, 10);
  });

  it.each([
    ['sin(π/2)', 1],
    ['cos(pi)', -1],
    ['atan(1)', Math.PI / 4],
    ['asin(1)', Math.PI / 2],
  ])('%s = %s in radians', (text, expected) => {
    expect(outcome(text, 'rad')).toBeCloseTo(expected, 12);
  });

  it.each([
    ['1/0'],
    ['√-1'],
    ['171!'],
    ['999!'],
    ['2.5!'],
    ['(-1)!'],
    ['tan(90)'],
    ['tan(270)'],
    ['ln(-1)'],
  ])('%s has no number', (text) => {
    expect(outcome(text)).toBeNaN();
  });

  it('keeps the largest factorial a double can hold', () => {
    expect(outcome('170!')).toBeCloseTo(7.257415615307994e306, -295);
    expect(Number.isFinite(outcome('170!'))).toBe(true);
  });

  it('has no tangent pole in radians at π/2 only within 1e-15 of its cosine', () => {
    expect(outcome('tan(π/2)', 'rad')).toBeNaN();
    expect(outcome('tan(1.5)', 'rad')).toBeCloseTo(Math.tan(1.5), 12);
  });

  it.each([
    ['((((', 'parêntese sem par'],
    ['(1+2', 'parêntese sem par'],
    ['1+2)', 'parêntese sem par'],
    ['', 'expressão inválida'],
    ['   ', 'expressão inválida'],
    ['()', 'expressão inválida'],
    ['2&3', 'caractere inválido: &'],
    ['3 # 4', 'caractere inválido: #'],
    ['foo(2)', 'desconhecido: foo'],
    ['sinx', 'desconhecido: sinx'],
    ['ans+1', 'desconhecido: ans'],
    ['sin()', 'função sem argumento'],
    ['sin', 'função sem argumento'],
    ['2+', 'expressão incompleta'],
    ['×3', 'expressão incompleta'],
    ['!', 'expressão incompleta'],
    ['√', 'expressão incompleta'],
  ])('%j fails with "%s"', (text, message) => {
    expect(outcome(text)).toBe(message);
  });

  it('reads "ans" as the previous answer only when it is a finite number', () => {
    expect(outcome('ans×2', 'deg', 21)).toBe(42);
    expect(outcome('2Ans', 'deg', 5)).toBe(10);
    expect(outcome('ans', 'deg', NaN)).toBe('desconhecido: ans');
  });
});

describe('showing a result', () => {
  it.each([
    [0.1 + 0.2, '0.3'],
    [1 / 3, '0.333333333333'],
    [2, '2'],
    [-4, '-4'],
    [123456789012345, '123456789012000'],
  ])('%s is shown as %s', (value, shown) => {
    expect(formatResult(value)).toBe(shown);
  });
});

const press = (keys: readonly string[], from: CalculatorState = initialCalculator) => keys.reduce(pressKey, from);

describe('the key grid', () => {
  it('squares the last answer through "Ans"', () => {
    const four = press(['2', '+', '2', '=']);
    expect(four.result).toBe('4');
    const squared = pressKey(four, 'x²');
    expect(squared.expression).toBe('(Ans)^2');
    expect(squared.result).toBe('');
    expect(pressKey(squared, '=').result).toBe('16');
  });

  it('computes 2sin(30)+3! in degrees from keys', () => {
    expect(press(['2', 'sin', '3', '0', ')', '+', '3', 'x!']).expression).toBe('(2sin(30)+3)!');
    const state = press(['2', 'sin', '3', '0', ')', '+', '3', '!', '=']);
    expect(state).toMatchObject({ result: '7', ans: 7, error: false });
  });

  it.each([
    { keys: ['9', '√'], expression: 'sqrt(9)' },
    { keys: ['√'], expression: 'sqrt(' },
    { keys: ['4', '1/x'], expression: '1÷(4)' },
    { keys: ['|x|'], expression: 'abs(' },
    { keys: ['5', '|x|'], expression: 'abs(5)' },
    { keys: ['±'], expression: '-' },
    { keys: ['5', '±'], expression: '-(5)' },
    { keys: ['2', 'xʸ', '3'], expression: '2^3' },
    { keys: ['1', 'ln'], expression: '1ln(' },
    { keys: ['1', '2', '⌫'], expression: '1' },
    { keys: ['3', '=', '%'], expression: 'Ans%' },
    { keys: ['3', '=', 'cos'], expression: 'cos(Ans)' },
    { keys: ['3', '=', '7'], expression: '7' },
    { keys: ['3', '=', 'π'], expression: 'π' },
    { keys: ['1', '2', '×', '3', '=', '⌫'], expression: '3' },
  ])('$keys builds $expression', ({ keys, expression }) => {
    expect(press(keys).expression).toBe(expression);
  });

  it('turns a result with no number into an error and keeps the previous answer', () => {
    const failed = press(['5', '=', '1', '÷', '0', '=']);
    expect(failed).toMatchObject({ error: true, result: '', ans: 5, justEvaluated: false });
    expect(press(['(', '(', '=']).error).toBe(true);
  });

  it('clears everything with C, the previous answer included', () => {
    const cleared = press(['5', '=', 'C']);
    expect(cleared).toEqual({ ...initialCalculator });
  });

  it('evaluates trigonometry in the chosen unit', () => {
    const radians = { ...initialCalculator, unit: 'rad' as const };
    expect(pressKey(typeExpression(radians, 'cos(π)'), '=').result).toBe('-1');
    expect(pressKey(typeExpression(initialCalculator, 'cos(180)'), '=').result).toBe('-1');
  });

  it('clears the result and the error when the user types', () => {
    const failed = press(['1', '÷', '0', '=']);
    expect(typeExpression(failed, '1÷2')).toMatchObject({ error: false, result: '', justEvaluated: false, expression: '1÷2' });
  });
});
