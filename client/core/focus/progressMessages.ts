import type { CompleteHuntAnswer } from '../api/areas/focus';

type Entry = Record<string, unknown>;

const asEntry = (value: unknown): Entry => (typeof value === 'object' && value !== null ? (value as Entry) : {});
const asList = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const textOf = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

function progressEntries(answer: CompleteHuntAnswer): Entry[] {
  const progress = answer.project_progress;
  if (Array.isArray(progress)) return progress.map(asEntry);
  return [asEntry(progress)];
}

/** A goal is a text, or a record known by its id, else its title. */
function goalKey(goal: unknown): string {
  if (typeof goal === 'string') return `text:${goal}`;
  const record = asEntry(goal);
  return record.id !== undefined ? `id:${String(record.id)}` : `title:${String(record.title)}`;
}

function goalTitle(goal: unknown): string {
  return typeof goal === 'string' ? goal : (textOf(asEntry(goal).title) ?? 'Meta');
}

function uniqueGoals(goals: unknown[]): unknown[] {
  const seen = new Set<string>();
  return goals.filter((goal) => {
    const key = goalKey(goal);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

function levelMessage(entry: Entry, project: Entry, name: string): string | null {
  if (!entry.leveled_up) return null;
  const label =
    textOf(project.level_label) ?? textOf(entry.level_label) ?? `nível ${String(project.level ?? entry.level)}`;
  return name ? `${name} alcançou ${label}.` : `Projeto alcançou ${label}.`;
}

function goalsMessage(goals: unknown[], name: string): string | null {
  const where = name ? ` em ${name}` : '';
  if (goals.length === 0) return null;
  if (goals.length === 1) return `Meta "${goalTitle(goals[0])}" alcançada${where}.`;
  return `${goals.length} metas alcançadas${where}.`;
}

/** The notices a logged session earns: levels its projects reached and goals they achieved. */
export function progressMessages(answer: CompleteHuntAnswer | null): string[] {
  if (answer === null) return [];
  const messages: string[] = [];
  progressEntries(answer).forEach((entry, index) => {
    const first = index === 0;
    const project = asEntry(entry.project ?? (first ? answer.project : undefined) ?? entry);
    const name = textOf(project.name) ?? textOf(entry.project_name) ?? '';
    const goals = uniqueGoals([...asList(entry.goals_achieved), ...(first ? asList(answer.goals_achieved) : [])]);
    for (const message of [levelMessage(entry, project, name), goalsMessage(goals, name)]) {
      if (message !== null) messages.push(message);
    }
  });
  return messages;
}

/** The project's synchronisation error of an answer as text; empty when there is none. */
export function projectErrorOf(answer: CompleteHuntAnswer | null): string {
  const error = answer?.project_progress_error;
  if (!error) return '';
  if (typeof error === 'string') return error;
  return textOf(asEntry(error).message) ?? JSON.stringify(error);
}

/** `first` followed by the messages of `more` that it does not hold yet. */
export function mergeMessages(first: string[], more: string[]): string[] {
  return [...first, ...more.filter((message, index) => !first.includes(message) && more.indexOf(message) === index)];
}
