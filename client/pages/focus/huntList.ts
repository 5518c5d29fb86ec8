import type { ActiveHuntCards, HuntCard } from '../../core/api/areas/focus';
import { cardPoints } from '../../core/focus/cardText';
import { dueTime } from '../../core/focus/deadlineUrgency';
import { HUNT_SORT_KEY } from '../../core/focus/focusKeys';
import { AppStorage } from '../../core/storage/appStorage';

export type HuntListKey = 'doing' | 'to_do';

/** An open task with the list it came from. */
export interface HuntTask extends HuntCard {
  listKey: HuntListKey;
}

export const SORT_MODES = [
  { id: 'default', label: 'Padrão (Doing → To Do)' },
  { id: 'deadline', label: 'Prazo (mais próximo)' },
  { id: 'difficulty_desc', label: 'Dificuldade (maior)' },
  { id: 'difficulty_asc', label: 'Dificuldade (menor)' },
  { id: 'invested_desc', label: 'Tempo investido (maior)' },
] as const;

export type SortMode = (typeof SORT_MODES)[number]['id'];

const DEFAULT_SORT: SortMode = 'default';

/** The working list: every doing card, then every to-do card, each in server order. */
export function huntTasks(answer: ActiveHuntCards | null): HuntTask[] {
  const tag = (cards: HuntCard[] | undefined, listKey: HuntListKey) =>
    (Array.isArray(cards) ? cards : []).map((card) => ({ ...card, listKey }));
  return [...tag(answer?.doing, 'doing'), ...tag(answer?.to_do, 'to_do')];
}

const listRank = (task: HuntTask) => (task.listKey === 'doing' ? 0 : 1);
const pointsOf = (task: HuntTask) => cardPoints(task.name ?? '') ?? 0;
const dueOrLast = (task: HuntTask) => dueTime(task.due)?.getTime() ?? Number.POSITIVE_INFINITY;

const ORDER: Record<SortMode, (a: HuntTask, b: HuntTask) => number> = {
  default: () => 0,
  deadline: (a, b) => {
    const [dueA, dueB] = [dueOrLast(a), dueOrLast(b)];
    return dueA === dueB ? 0 : dueA < dueB ? -1 : 1;
  },
  difficulty_desc: (a, b) => pointsOf(b) - pointsOf(a),
  difficulty_asc: (a, b) => pointsOf(a) - pointsOf(b),
  invested_desc: (a, b) => (b.minutes_logged ?? 0) - (a.minutes_logged ?? 0),
};

/** The tasks in `mode`'s order; ties go doing before to-do, then keep the server's order. */
export function sortHuntTasks(tasks: readonly HuntTask[], mode: SortMode): HuntTask[] {
  return [...tasks].sort((a, b) => ORDER[mode](a, b) || listRank(a) - listRank(b));
}

const isSortMode = (value: string | null): value is SortMode => SORT_MODES.some((mode) => mode.id === value);

export function readSortMode(): SortMode {
  const stored = AppStorage.getItem(HUNT_SORT_KEY);
  return isSortMode(stored) ? stored : DEFAULT_SORT;
}

export function writeSortMode(mode: SortMode): void {
  AppStorage.setItem(HUNT_SORT_KEY, mode);
}
