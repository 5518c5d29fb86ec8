import { EventKind } from '../stream/eventKinds';
import { eventLine } from './eventLines';
import type { EventRecord } from './gameRecords';

/** How far apart a points event and its cause may be. */
const MERGE_WINDOW_MS = 120_000;
const MERGE_NAME_FIELDS = ['name', 'card_name', 'title'] as const;

/** An event ready to show: its line, and the points it earned once merged with its points event. */
export interface ShownEvent {
  id: string;
  event: EventRecord;
  text: string;
  amount?: number;
}

/** Text for containment checks: no accents, no quotes, dots or colons, single spaces, lower case. */
export function normaliseForMatch(text: string): string {
  return text
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .replace(/[“”"'.:]/g, '')
    .replace(/\s+/g, ' ')
    .trim()
    .toLowerCase();
}

function eventId(event: EventRecord): string {
  if (typeof event.id === 'string' && event.id !== '') return event.id;
  return `${event.created_at ?? ''}-${event.event_type}-${event.event}`;
}

function mergeName(event: EventRecord): string | null {
  for (const field of MERGE_NAME_FIELDS) {
    const value = event.metadata?.[field];
    if (typeof value === 'string' && value !== '') return value;
  }
  return null;
}

function closeInTime(a: EventRecord, b: EventRecord): boolean {
  const gap = Math.abs(Date.parse(a.created_at ?? '') - Date.parse(b.created_at ?? ''));
  return Number.isFinite(gap) && gap <= MERGE_WINDOW_MS;
}

/**
 * Lines for a list of events, where a points event that names a nearby event's subject is folded
 * into that event: the cause is shown once, carrying the points, and the points line goes.
 */
export function mergeExpIntoCauses(events: readonly EventRecord[]): ShownEvent[] {
  const shown = events.map((event): ShownEvent => ({ id: eventId(event), event, ...eventLine(event) }));
  const names = events.map((event) => {
    const name = mergeName(event);
    return name === null ? null : normaliseForMatch(name);
  });
  const merged = new Set<number>();
  const dropped = new Set<number>();
  shown.forEach((line, expIndex) => {
    if (line.event.event_type !== EventKind.exp) return;
    const expText = normaliseForMatch(line.text);
    const causeIndex = shown.findIndex((candidate, index) => {
      const name = names[index];
      return (
        candidate.event.event_type !== EventKind.exp &&
        !merged.has(index) &&
        candidate.amount === undefined &&
        typeof name === 'string' &&
        name !== '' &&
        closeInTime(candidate.event, line.event) &&
        expText.includes(name)
      );
    });
    const cause = shown[causeIndex];
    if (!cause) return;
    merged.add(causeIndex);
    dropped.add(expIndex);
    shown[causeIndex] = { ...cause, amount: line.amount };
  });
  return shown.filter((_, index) => !dropped.has(index));
}
