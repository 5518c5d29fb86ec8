import type { BoardCard } from '../../core/api/areas/board';
import type { ProjectDetail, ProjectGoal, ProjectEntryRecord, ProjectTaskRecord } from '../../core/api/areas/projects';
import { ProjectsTexts, STATUS_LABELS } from './projectsTexts';

type Loose = Record<string, unknown>;

/** The difficulty scale of a new task; the first is the form's initial choice. */
export const TASK_DIFFICULTIES = [1, 2, 3, 5, 8, 13, 21] as const;

const isRecord = (value: unknown): value is Loose => typeof value === 'object' && value !== null && !Array.isArray(value);
const text = (value: unknown): string | undefined => (typeof value === 'string' && value !== '' ? value : undefined);
const present = (value: unknown) => value !== undefined && value !== null;

/** Ids compare as text: a numeric and a textual id of the same value are equal; a missing id is empty. */
export const idText = (id: unknown): string => (present(id) ? String(id) : '');

/** Trimmed, upper-cased, every run of spaces and hyphens made one "_". */
export function normaliseStatus(status: unknown): string {
  return typeof status === 'string' ? status.trim().toUpperCase().replace(/[\s-]+/g, '_') : '';
}

export function statusLabel(status: unknown): string {
  const normalised = normaliseStatus(status);
  if (normalised === '') return ProjectsTexts.statusUnknown;
  return STATUS_LABELS[normalised] ?? String(status);
}

const DONE_STATUSES = new Set(['DONE', 'COMPLETED', 'CONCLUDED']);
export const isDoneStatus = (status: unknown) => DONE_STATUSES.has(normaliseStatus(status));

/** Minutes for people: "—" when unknown or negative, "45min", "2h", "1h 30min". */
export function formatProjectMinutes(value: unknown): string {
  if (value === null || value === undefined || value === '') return '—';
  const number = typeof value === 'number' ? value : Number(value);
  if (!Number.isFinite(number) || number < 0) return '—';
  const minutes = Math.round(number);
  if (minutes < 60) return `${minutes}min`;
  const rest = minutes % 60;
  return rest === 0 ? `${Math.floor(minutes / 60)}h` : `${Math.floor(minutes / 60)}h ${rest}min`;
}

export interface ProjectTask {
  key: string;
  title: string;
  status: string;
  minutes: number | undefined;
  cardId: string | undefined;
  labels: string[];
  available: boolean;
  difficulty: number | undefined;
  record: ProjectTaskRecord;
}

function firstOf(...values: unknown[]): unknown {
  return values.find(present);
}

function readLabels(value: unknown): string[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.map((label) => (typeof label === 'string' ? label : isRecord(label) ? text(label.name) ?? '' : '')).filter((name) => name !== '');
}

/** A task entry read tolerantly, each field from the first member present. */
export function readTask(record: ProjectTaskRecord, index: number): ProjectTask {
  const card = isRecord(record.card) ? record.card : {};
  const title = text(record.title) ?? text(record.name) ?? text(card.title) ?? text(card.name) ?? text(record.card_title) ?? ProjectsTexts.untitledTask;
  const status = text(record.list) ?? text(record.status) ?? text(card.list) ?? text(card.status) ?? '';
  const minutes = firstOf(record.minutes, record.total_minutes, card.minutes);
  const cardId = firstOf(record.card_id, card.id);
  const difficulty = record.difficulty;
  return {
    key: `${idText(record.provider)}:${idText(record.id)}:${idText(cardId)}:${index}`,
    title,
    status,
    minutes: typeof minutes === 'number' ? minutes : undefined,
    cardId: present(cardId) ? idText(cardId) : undefined,
    labels: readLabels(record.labels) ?? readLabels(card.labels) ?? [],
    available: record.available !== false,
    difficulty: typeof difficulty === 'number' ? difficulty : undefined,
    record,
  };
}

export type FocusBlock = 'noCard' | 'unavailable' | 'done' | null;

/** Why the task's focus button is disabled, in order of precedence; null when it is enabled. */
export function focusBlock(task: ProjectTask): FocusBlock {
  if (task.cardId === undefined) return 'noCard';
  if (!task.available) return 'unavailable';
  if (isDoneStatus(task.status)) return 'done';
  return null;
}

export const FOCUS_BUTTON_TITLES: Record<NonNullable<FocusBlock> | 'open', string> = {
  noCard: ProjectsTexts.focusNoCard,
  unavailable: ProjectsTexts.focusUnavailable,
  done: ProjectsTexts.focusDone,
  open: ProjectsTexts.focusOpen,
};

/** The card record handed to the focus start dialog, later sources taking precedence. */
export function focusCardOf(task: ProjectTask, boardCard: BoardCard | undefined): Loose & { id: string } {
  const card = isRecord(task.record.card) ? task.record.card : {};
  return {
    ...card,
    ...(boardCard ?? {}),
    ...task.record,
    id: task.cardId ?? '',
    title: task.title,
    name: task.title,
    list: task.status,
    minutes: task.minutes,
  };
}

export const isGoalAchieved = (goal: ProjectGoal) => normaliseStatus(goal.status) === 'ACHIEVED' || present(goal.achieved_at);

/** A goal's bar: 100 once achieved, else the total's share of the target, unknown without both. */
export function goalPercent(goal: ProjectGoal, total: number | undefined): number | undefined {
  if (isGoalAchieved(goal)) return 100;
  const target = goal.target_minutes;
  if (total === undefined || typeof target !== 'number' || target <= 0) return undefined;
  return Math.min(100, (total / target) * 100);
}

export const clampPercent = (value: number) => Math.min(100, Math.max(0, value));

export type GoalCheck = { kind: 'none' } | { kind: 'tooLow' } | { kind: 'preview'; points: number };

/** The target rule against the project's total, and the informative reward of a valid target. */
export function checkGoalTarget(target: string, total: number | undefined): GoalCheck {
  if (target.trim() === '' || total === undefined) return { kind: 'none' };
  const value = Number(target);
  if (!Number.isFinite(value)) return { kind: 'none' };
  const rounded = Math.round(value);
  if (rounded <= total) return { kind: 'tooLow' };
  return { kind: 'preview', points: Math.max(5, Math.min(50, Math.floor((rounded - total) / 6))) };
}

/** The typed labels: trimmed, empties dropped, the first of repeats kept. */
export function parseLabels(typed: string): string[] {
  const labels: string[] = [];
  for (const part of typed.split(',')) {
    const label = part.trim();
    if (label !== '' && !labels.includes(label)) labels.push(label);
  }
  return labels;
}

/** The board's cards with their column's name as `list` when they have none. */
export function boardCardsOf(columns: { name?: string; cards?: BoardCard[] }[] | undefined): BoardCard[] {
  return (columns ?? []).flatMap((column) => (column.cards ?? []).map((card) => ({ ...card, list: card.list || column.name || '' })));
}

/** Cards not yet in the project, compared by id as text. */
export function offeredCards(cards: BoardCard[], tasks: ProjectTask[]): BoardCard[] {
  const linked = new Set(tasks.map((task) => task.cardId).filter((id): id is string => id !== undefined));
  return cards.filter((card) => !linked.has(idText(card.id)));
}

export function cardOptionText(card: BoardCard & { name?: string }): string {
  return [card.title || card.name || '', statusLabel(card.list), formatProjectMinutes(card.minutes)].join(' · ');
}

export interface RecentEntry {
  time: string | undefined;
  minutes: unknown;
  adoption: boolean;
}

export function readEntry(entry: ProjectEntryRecord): RecentEntry {
  const sessionId = entry.session_id;
  return {
    time: text(entry.created_at) ?? text(entry.completed_at) ?? text(entry.logged_at),
    minutes: firstOf(entry.minutes, entry.logged_minutes),
    adoption: entry.source === 'adoption' || (typeof sessionId === 'string' && sessionId.startsWith('adoption:')),
  };
}

/** "dd/mm hh:mm" in pt-BR, or empty when the time is not readable. */
export function entryTimeText(time: string | undefined): string {
  if (!time) return '';
  const date = new Date(time);
  if (Number.isNaN(date.getTime())) return '';
  const day = date.toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit' });
  const clock = date.toLocaleTimeString('pt-BR', { hour: '2-digit', minute: '2-digit' });
  return `${day} ${clock}`;
}

export const levelText = (level: unknown) => (present(level) ? String(level) : undefined);

/** What "Conversar com o Assistente" sends: the project's context and the request. */
export function assistantRequestOf(project: ProjectDetail, tasks: ProjectTask[]): { title: string; message: string } {
  const name = project.name ?? '';
  const paragraphs = [ProjectsTexts.assistantOpening(name)];
  if (project.description) paragraphs.push(ProjectsTexts.assistantDescription(project.description));
  paragraphs.push(
    ProjectsTexts.assistantSituation(
      statusLabel(project.status),
      levelText(project.level) ?? ProjectsTexts.levelUnknown,
      project.level_label || ProjectsTexts.labelUnknown,
      formatProjectMinutes(project.total_minutes),
    ),
  );
  paragraphs.push(
    tasks.length === 0
      ? ProjectsTexts.assistantNoTasks
      : [ProjectsTexts.assistantTasks, ...tasks.map((task) => `- ${task.title} (${statusLabel(task.status)}, ${formatProjectMinutes(task.minutes)})`)].join('\n'),
  );
  const goals = project.goals ?? [];
  paragraphs.push(
    goals.length === 0
      ? ProjectsTexts.assistantNoGoals
      : [
          ProjectsTexts.assistantGoals,
          ...goals.map(
            (goal) =>
              `- ${goal.title ?? ''}: alvo ${formatProjectMinutes(goal.target_minutes)}, ${isGoalAchieved(goal) ? ProjectsTexts.assistantGoalAchieved : ProjectsTexts.assistantGoalOpen}`,
          ),
        ].join('\n'),
  );
  paragraphs.push(ProjectsTexts.assistantClosing);
  return { title: ProjectsTexts.assistantTitle(name), message: paragraphs.join('\n\n') };
}
