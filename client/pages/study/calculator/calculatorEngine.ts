import { CalculatorTexts } from './calculatorTexts';

/**
 * The calculator's expression reader: text → tokens → implicit operators → postfix → a number.
 * Reading failures throw a CalculatorError with the words the user sees; a result with no number
 * (1/0, √-1, 171!) is NaN and left to the caller to refuse.
 */

export type AngleUnit = 'deg' | 'rad';

export class CalculatorError extends Error {}

type Operator = '+' | '-' | '×' | '÷' | '^' | 'neg' | '√' | '%' | '!';

export type Token =
  | { kind: 'number'; value: number }
  | { kind: 'name'; name: string }
  | { kind: 'operator'; op: Operator }
  | { kind: 'open' }
  | { kind: 'close' };

interface OperatorRule {
  precedence: number;
  rightAssociative: boolean;
  operands: 1 | 2;
}

const OPERATORS: Readonly<Record<Operator, OperatorRule>> = {
  '+': { precedence: 1, rightAssociative: false, operands: 2 },
  '-': { precedence: 1, rightAssociative: false, operands: 2 },
  '×': { precedence: 2, rightAssociative: false, operands: 2 },
  '÷': { precedence: 2, rightAssociative: false, operands: 2 },
  '^': { precedence: 4, rightAssociative: true, operands: 2 },
  neg: { precedence: 3, rightAssociative: true, operands: 1 },
  '√': { precedence: 5, rightAssociative: true, operands: 1 },
  '%': { precedence: 6, rightAssociative: false, operands: 1 },
  '!': { precedence: 6, rightAssociative: false, operands: 1 },
};

/** Functions bind like a prefix operator of this precedence. */
const FUNCTION_PRECEDENCE = 5;
/** Below this |cos| the tangent has no number. */
const TAN_POLE_COS = 1e-15;
/** The largest factorial a double holds. */
const LARGEST_FACTORIAL = 170;

const toRadians = (x: number, unit: AngleUnit) => (unit === 'rad' ? x : (x * Math.PI) / 180);
const fromRadians = (x: number, unit: AngleUnit) => (unit === 'rad' ? x : (x * 180) / Math.PI);

const FUNCTIONS: Readonly<Record<string, (x: number, unit: AngleUnit) => number>> = {
  sin: (x, unit) => Math.sin(toRadians(x, unit)),
  cos: (x, unit) => Math.cos(toRadians(x, unit)),
  tan: (x, unit) => {
    const angle = toRadians(x, unit);
    return Math.abs(Math.cos(angle)) < TAN_POLE_COS ? NaN : Math.tan(angle);
  },
  asin: (x, unit) => fromRadians(Math.asin(x), unit),
  acos: (x, unit) => fromRadians(Math.acos(x), unit),
  atan: (x, unit) => fromRadians(Math.atan(x), unit),
  sqrt: (x) => Math.sqrt(x),
  exp: (x) => Math.exp(x),
  ln: (x) => Math.log(x),
  log: (x) => Math.log10(x),
  abs: (x) => Math.abs(x),
};

const CONSTANTS: Readonly<Record<string, number>> = { π: Math.PI, pi: Math.PI, e: Math.E };

const isFunction = (name: string) => Object.hasOwn(FUNCTIONS, name);

const SINGLE_CHARACTERS: Readonly<Record<string, Token>> = {
  '+': { kind: 'operator', op: '+' },
  '-': { kind: 'operator', op: '-' },
  '×': { kind: 'operator', op: '×' },
  '*': { kind: 'operator', op: '×' },
  '÷': { kind: 'operator', op: '÷' },
  '/': { kind: 'operator', op: '÷' },
  '^': { kind: 'operator', op: '^' },
  '√': { kind: 'operator', op: '√' },
  '%': { kind: 'operator', op: '%' },
  '!': { kind: 'operator', op: '!' },
  '(': { kind: 'open' },
  ')': { kind: 'close' },
};

const NUMBER = /^(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?/u;
const NAME = /^[\p{L}π]+/u;
const SPACE = /^\s+/u;

/** The expression's tokens, a decimal comma read as a point and the minus sign as a hyphen. */
export function tokenize(text: string): Token[] {
  let rest = text.trim().replaceAll(',', '.').replaceAll('−', '-');
  const tokens: Token[] = [];
  while (rest.length > 0) {
    const space = SPACE.exec(rest);
    if (space) {
      rest = rest.slice(space[0].length);
      continue;
    }
    const number = NUMBER.exec(rest);
    if (number) {
      tokens.push({ kind: 'number', value: Number(number[0]) });
      rest = rest.slice(number[0].length);
      continue;
    }
    const name = NAME.exec(rest);
    if (name) {
      tokens.push({ kind: 'name', name: name[0].toLowerCase() });
      rest = rest.slice(name[0].length);
      continue;
    }
    const character = String.fromCodePoint(rest.codePointAt(0) ?? 0);
    const token = SINGLE_CHARACTERS[character];
    if (token === undefined) throw new CalculatorError(CalculatorTexts.invalidCharacter(character));
    tokens.push(token);
    rest = rest.slice(character.length);
  }
  if (tokens.length === 0) throw new CalculatorError(CalculatorTexts.invalidExpression);
  return tokens;
}

/** A token after which a value has just ended. */
const endsValue = (token: Token) =>
  token.kind === 'number' ||
  (token.kind === 'name' && !isFunction(token.name)) ||
  token.kind === 'close' ||
  (token.kind === 'operator' && (token.op === '%' || token.op === '!'));

/** A token that begins a value. */
const beginsValue = (token: Token) =>
  token.kind === 'number' || token.kind === 'name' || token.kind === 'open' || (token.kind === 'operator' && token.op === '√');

/** A sign at the start or after an operator is unary: minus becomes negation, plus is dropped. */
const inSignPosition = (previous: Token | undefined) =>
  previous === undefined ||
  previous.kind === 'open' ||
  (previous.kind === 'operator' && previous.op !== '%' && previous.op !== '!');

/** Writes out the multiplications the user left implicit ("2π", "2(3)") and tells signs from operators. */
export function withImplicitOperators(tokens: readonly Token[]): Token[] {
  const out: Token[] = [];
  for (const token of tokens) {
    const previous = out.at(-1);
    if (previous !== undefined && endsValue(previous) && beginsValue(token)) out.push({ kind: 'operator', op: '×' });
    if (token.kind === 'operator' && (token.op === '-' || token.op === '+') && inSignPosition(out.at(-1))) {
      if (token.op === '-') out.push({ kind: 'operator', op: 'neg' });
      continue;
    }
    out.push(token);
  }
  return out;
}

type StackEntry = { kind: 'operator'; op: Operator } | { kind: 'function'; name: string } | { kind: 'open' };
export type PostfixItem = { kind: 'value'; value: number } | { kind: 'operator'; op: Operator } | { kind: 'function'; name: string };

const precedenceOf = (entry: StackEntry) =>
  entry.kind === 'function' ? FUNCTION_PRECEDENCE : entry.kind === 'operator' ? OPERATORS[entry.op].precedence : -1;

const flush = (entry: StackEntry): PostfixItem => {
  if (entry.kind === 'open') throw new CalculatorError(CalculatorTexts.unmatchedParenthesis);
  return entry;
};

/** Shunting-yard: names become functions, constants or the previous answer. */
export function toPostfix(tokens: readonly Token[], ans: number | null): PostfixItem[] {
  const output: PostfixItem[] = [];
  const stack: StackEntry[] = [];
  for (const token of tokens) {
    if (token.kind === 'number') {
      output.push({ kind: 'value', value: token.value });
    } else if (token.kind === 'name') {
      if (isFunction(token.name)) stack.push({ kind: 'function', name: token.name });
      else if (token.name === 'ans' && ans !== null && Number.isFinite(ans)) output.push({ kind: 'value', value: ans });
      else if (Object.hasOwn(CONSTANTS, token.name)) output.push({ kind: 'value', value: CONSTANTS[token.name] as number });
      else throw new CalculatorError(CalculatorTexts.unknownName(token.name));
    } else if (token.kind === 'open') {
      stack.push(token);
    } else if (token.kind === 'close') {
      while (stack.length > 0 && stack.at(-1)?.kind !== 'open') output.push(flush(stack.pop() as StackEntry));
      if (stack.pop() === undefined) throw new CalculatorError(CalculatorTexts.unmatchedParenthesis);
      if (stack.at(-1)?.kind === 'function') output.push(stack.pop() as PostfixItem);
    } else if (token.op === 'neg' || token.op === '√') {
      stack.push(token);
    } else {
      const rule = OPERATORS[token.op];
      for (let top = stack.at(-1); top !== undefined && top.kind !== 'open'; top = stack.at(-1)) {
        const above = precedenceOf(top);
        const yields = top.kind === 'function' || above > rule.precedence || (above === rule.precedence && !rule.rightAssociative);
        if (!yields) break;
        output.push(flush(stack.pop() as StackEntry));
      }
      stack.push(token);
    }
  }
  while (stack.length > 0) output.push(flush(stack.pop() as StackEntry));
  return output;
}

function factorial(n: number): number {
  if (!Number.isInteger(n) || n < 0 || n > LARGEST_FACTORIAL) return NaN;
  let product = 1;
  for (let k = 2; k <= n; k += 1) product *= k;
  return product;
}

function apply(op: Operator, a: number, b: number): number {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '×':
      return a * b;
    case '÷':
      return b === 0 ? NaN : a / b;
    case '^':
      return a ** b;
    case 'neg':
      return -a;
    case '√':
      return a < 0 ? NaN : Math.sqrt(a);
    case '%':
      return a / 100;
    case '!':
      return factorial(a);
  }
}

export function evaluatePostfix(items: readonly PostfixItem[], unit: AngleUnit): number {
  const values: number[] = [];
  for (const item of items) {
    if (item.kind === 'value') {
      values.push(item.value);
    } else if (item.kind === 'function') {
      const x = values.pop();
      if (x === undefined) throw new CalculatorError(CalculatorTexts.functionWithoutArgument);
      values.push((FUNCTIONS[item.name] as (x: number, unit: AngleUnit) => number)(x, unit));
    } else if (OPERATORS[item.op].operands === 1) {
      const a = values.pop();
      if (a === undefined) throw new CalculatorError(CalculatorTexts.incompleteExpression);
      values.push(apply(item.op, a, 0));
    } else {
      const b = values.pop();
      const a = values.pop();
      if (a === undefined || b === undefined) throw new CalculatorError(CalculatorTexts.incompleteExpression);
      values.push(apply(item.op, a, b));
    }
  }
  if (values.length !== 1) throw new CalculatorError(CalculatorTexts.invalidExpression);
  return values[0] as number;
}

/** The value of an expression; NaN or an infinity when it has none. */
export function evaluate(text: string, unit: AngleUnit, ans: number | null): number {
  return evaluatePostfix(toPostfix(withImplicitOperators(tokenize(text)), ans), unit);
}

/** A result as shown: 12 significant digits, trailing zeros dropped. */
export const formatResult = (value: number): string => String(Number(value.toPrecision(12)));
