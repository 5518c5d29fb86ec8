import type { TrackId } from '../../../core/api/areas/study';
import { AppStorage } from '../../../core/storage/appStorage';
import { QUIZ_DRAFTS_KEY } from './lessonKeys';

/** Chosen options by question index. */
export type AnswerMap = Readonly<Record<number, number>>;

type DraftBook = Record<string, Record<string, number>>;

// A full or blocked storage keeps nothing; the lesson goes on without drafts.
function readBook(): DraftBook {
  try {
    const parsed: unknown = JSON.parse(AppStorage.getItem(QUIZ_DRAFTS_KEY) ?? '{}');
    return parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed) ? (parsed as DraftBook) : {};
  } catch {
    return {};
  }
}

function writeBook(book: DraftBook): void {
  try {
    AppStorage.setItem(QUIZ_DRAFTS_KEY, JSON.stringify(book));
  } catch {
    // Storage refused: the draft simply is not kept.
  }
}

/** The lesson's stored answers; entries that are not whole option numbers are left out. */
export function readDraft(lessonId: TrackId): AnswerMap {
  const entry = readBook()[String(lessonId)];
  const answers: Record<number, number> = {};
  if (entry === null || typeof entry !== 'object') return answers;
  for (const [index, option] of Object.entries(entry)) {
    const at = Number(index);
    if (Number.isInteger(at) && at >= 0 && Number.isInteger(option) && option >= 0) answers[at] = option;
  }
  return answers;
}

/** Keeps the lesson's whole answer map; an empty map removes the lesson's entry. */
export function saveDraft(lessonId: TrackId, answers: AnswerMap): void {
  const book = readBook();
  const entries = Object.entries(answers);
  if (entries.length === 0) {
    delete book[String(lessonId)];
  } else {
    book[String(lessonId)] = Object.fromEntries(entries);
  }
  writeBook(book);
}

export function clearDraft(lessonId: TrackId): void {
  saveDraft(lessonId, {});
}
