/** What a fenced block's JSON describes, read defensively: the agent's JSON is not trusted. */
export interface QuizQuestion {
  q: string;
  options: string[];
  /** Index of the correct option; null when the block gives none that exists. */
  answer: number | null;
  explanation: string | null;
}

export interface Flashcard {
  front: string;
  back: string;
}

export type A2uiContent =
  | { kind: 'quiz'; questions: QuizQuestion[] }
  | { kind: 'flashcards'; cards: Flashcard[] }
  | { kind: 'unknown' }
  | { kind: 'broken'; preview: string };

const BROKEN_PREVIEW_LENGTH = 400;

type Json = Record<string, unknown>;

function isObject(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Text as the agent meant it: strings as they are, numbers spelled out, anything else absent. */
function textOf(value: unknown): string | null {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

function listOf(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

function isText(value: string | null): value is string {
  return value !== null;
}

function questionOf(value: unknown): QuizQuestion | null {
  if (!isObject(value)) return null;
  const q = textOf(value.q);
  const options = listOf(value.options).map(textOf);
  // Dropping one option would shift the index of the answer: such a question is left out whole.
  if (q === null || options.length === 0 || !options.every(isText)) return null;
  const answer = value.answer;
  return {
    q,
    options,
    answer: Number.isInteger(answer) && (answer as number) >= 0 && (answer as number) < options.length ? (answer as number) : null,
    explanation: textOf(value.explanation),
  };
}

function flashcardOf(value: unknown): Flashcard | null {
  if (!isObject(value)) return null;
  const front = textOf(value.front);
  const back = textOf(value.back);
  return front === null || back === null ? null : { front, back };
}

/** The widget a fenced block describes; its raw start when the JSON does not parse. */
export function readA2uiBlock(kind: string, json: string): A2uiContent {
  let data: unknown;
  try {
    data = JSON.parse(json);
  } catch {
    return { kind: 'broken', preview: json.slice(0, BROKEN_PREVIEW_LENGTH) };
  }
  const body = isObject(data) ? data : {};
  if (kind === 'quiz') {
    return { kind, questions: listOf(body.questions).map(questionOf).filter((question) => question !== null) };
  }
  if (kind === 'flashcards') {
    return { kind, cards: listOf(body.cards).map(flashcardOf).filter((card) => card !== null) };
  }
  return { kind: 'unknown' };
}
