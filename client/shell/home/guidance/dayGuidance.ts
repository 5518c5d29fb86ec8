import type { Board, BoardCard } from '../../../core/api/areas/board';
import { cleanCardName } from '../../../core/focus/cardText';
import type { Quest } from '../../../core/game/gameRecords';
import { Arms, GuidanceTexts } from './guidanceTexts';

export type StepKind = 'urgent' | 'late' | 'review' | 'lesson' | 'today' | 'doing';

export interface Step {
  id: string;
  kind: StepKind;
  title: string;
  reason: string;
  /** The route the step goes to. */
  go: string;
  /** The corridor's label. */
  arm: string;
  card?: BoardCard;
}

/** What the day's reads brought; each is absent when its read failed or was not made. */
export interface DayData {
  quests?: Quest[];
  board?: Board;
  reviewDueToday?: number;
  tracks?: { id: string | number; title?: string; status?: string; level?: number; lessons_generated?: number; lessons_answered?: number }[];
}

const DAY_MS = 24 * 60 * 60 * 1000;
const MAX_PER_GROUP = 2;
/** The next step and the five of the plan. */
const MAX_STEPS = 6;

const contains = (text: string, part: string) => text.toLowerCase().includes(part);

interface OpenCard {
  card: BoardCard;
  list: string;
  dueAt: number | null;
}

function openCards(board: Board | undefined): OpenCard[] {
  const cards: OpenCard[] = [];
  for (const column of board?.columns ?? []) {
    for (const card of column.cards ?? []) {
      const list = card.list || column.name || '';
      if (contains(list, 'done') || card.due_complete) continue;
      const dueAt = card.due ? Date.parse(card.due) : NaN;
      cards.push({ card, list, dueAt: Number.isNaN(dueAt) ? null : dueAt });
    }
  }
  return cards;
}

function cardTitle(card: BoardCard & { name?: string }): string {
  return card.title || cleanCardName(card.name ?? '');
}

function cardStep(kind: StepKind, reason: string, { card }: OpenCard): Step {
  return { id: `${kind}:${card.id}`, kind, title: cardTitle(card), reason, go: 'board', arm: Arms.work, card };
}

/**
 * The day's steps in their fixed priority: the urgent quest, overdue cards, reviews, waiting
 * lessons, cards due today, cards in progress. The first is the next step; the plan is the rest.
 */
export function buildSteps(day: DayData, now: number): Step[] {
  const steps: Step[] = [];
  const urgent = (day.quests ?? []).find((quest) => quest.quest_type === 'EMERGENCY');
  if (urgent) {
    steps.push({ id: `urgent:${urgent.id}`, kind: 'urgent', title: urgent.title, reason: urgent.objective || GuidanceTexts.urgentReason, go: 'routines', arm: Arms.goals });
  }
  const cards = openCards(day.board);
  const late = cards.filter((open) => open.dueAt !== null && open.dueAt < now).sort((a, b) => (a.dueAt ?? 0) - (b.dueAt ?? 0));
  const today = cards.filter((open) => open.dueAt !== null && open.dueAt >= now && open.dueAt < now + DAY_MS);
  const doing = cards.filter((open) => (contains(open.list, 'doing') || contains(open.list, 'fazendo')) && !late.includes(open) && !today.includes(open));

  steps.push(...late.slice(0, MAX_PER_GROUP).map((open) => cardStep('late', GuidanceTexts.lateReason, open)));
  const due = day.reviewDueToday ?? 0;
  if (due > 0) {
    steps.push({ id: 'review', kind: 'review', title: GuidanceTexts.reviewTitle(due), reason: GuidanceTexts.reviewReason, go: 'study/revisao', arm: Arms.study });
  }
  const waiting = (day.tracks ?? []).filter((track) => track.status === 'ACTIVE' && (track.lessons_generated ?? 0) > (track.lessons_answered ?? 0));
  steps.push(
    ...waiting.slice(0, MAX_PER_GROUP).map((track) => ({
      id: `lesson:${track.id}`,
      kind: 'lesson' as const,
      title: GuidanceTexts.lessonTitle(track.title ?? ''),
      reason: GuidanceTexts.lessonReason(String(track.level ?? '')),
      go: `study/${track.id}/licao`,
      arm: Arms.study,
    })),
  );
  steps.push(...today.slice(0, MAX_PER_GROUP).map((open) => cardStep('today', GuidanceTexts.todayReason, open)));
  steps.push(...doing.slice(0, MAX_PER_GROUP).map((open) => cardStep('doing', GuidanceTexts.doingReason, open)));
  return steps.slice(0, MAX_STEPS);
}

/** The reading of the day under the greeting. */
export function ledeOf(steps: Step[], loading: boolean): string {
  if (loading) return GuidanceTexts.loading;
  const first = steps.at(0);
  if (!first) return GuidanceTexts.empty;
  const byKind = first.kind === 'urgent' ? GuidanceTexts.ledeUrgent : first.kind === 'late' ? GuidanceTexts.ledeLate : first.kind === 'review' ? GuidanceTexts.ledeReview : GuidanceTexts.ledeOther;
  return GuidanceTexts.stepCount(steps.length) + GuidanceTexts.inYourDay + byKind;
}

/** "Bom dia, Ana." by the hour; no name when it is empty or an e-mail address. */
export function greetingOf(name: string | undefined, hour: number): string {
  const greeting = hour < 5 ? GuidanceTexts.night : hour < 12 ? GuidanceTexts.morning : hour < 18 ? GuidanceTexts.afternoon : GuidanceTexts.night;
  const trimmed = (name ?? '').trim();
  const first = trimmed === '' || trimmed.includes('@') ? '' : trimmed.split(/\s+/)[0];
  return first ? `${greeting}, ${first}.` : `${greeting}.`;
}

/** "NÚCLEO · DOM, 13 DEZ · 14:05". */
export function eyebrowOf(now: Date): string {
  const weekday = now.toLocaleDateString('pt-BR', { weekday: 'short' }).replace(/\./g, '');
  const day = now.toLocaleDateString('pt-BR', { day: '2-digit' });
  const month = now.toLocaleDateString('pt-BR', { month: 'short' }).replace(/\./g, '');
  const time = now.toLocaleTimeString('pt-BR', { hour: '2-digit', minute: '2-digit' });
  return GuidanceTexts.eyebrow(`${weekday}, ${day} ${month}`.toUpperCase(), time);
}

/** The hours and two-digit minutes left until the end of the local day, in whole minutes rounded. */
export function timeLeftToday(now: Date): { hours: number; minutes: string } {
  const end = new Date(now);
  end.setHours(23, 59, 59, 999);
  const total = Math.round((end.getTime() - now.getTime()) / 60_000);
  return { hours: Math.floor(total / 60), minutes: String(total % 60).padStart(2, '0') };
}

/** A meter's fill: min(100, value / max(1, whole) × 100). */
export const meterPercent = (value: number, whole: number) => Math.min(100, (value / Math.max(1, whole)) * 100);

/** Today in local time, as YYYY-MM-DD. */
export function localDay(now: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
