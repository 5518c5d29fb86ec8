import type { StudyConcept, StudyLesson, StudyTrackRecord, TrackId, TrackSource } from '../../core/api/areas/study';

export const LEVEL_COUNT = 10;
const ACTIVE = 'ACTIVE';
const STUDY_TIME_ZONE = 'America/Sao_Paulo';
export const MASTERED_AT = 0.8;
export const WEAK_BELOW = 0.5;

export const DEFAULT_LEVEL_LABELS: Readonly<Record<string, string>> = {
  1: 'Rank E',
  2: 'Rank E+',
  3: 'Rank D',
  4: 'Rank D+',
  5: 'Rank C',
  6: 'Rank C+',
  7: 'Rank B',
  8: 'Rank B+',
  9: 'Rank A',
  10: 'Rank S',
};

export const sameId = (a: TrackId | null | undefined, b: TrackId | null | undefined): boolean =>
  a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);

export const waitingLessons = (track: StudyTrackRecord): number =>
  Math.max(0, (track.lessons_generated ?? 0) - (track.lessons_answered ?? 0));

export const activeTracks = (tracks: readonly StudyTrackRecord[]) => tracks.filter((track) => track.status === ACTIVE);

export const trackLevel = (track: StudyTrackRecord): number => track.level ?? 1;

/** The label of a level; keys may be numbers or their decimal text. */
export function levelLabel(labels: Readonly<Record<string, string>>, level: number): string {
  const label = labels[level] ?? labels[String(level)];
  return typeof label === 'string' ? label : '?';
}

export interface Mastery {
  /** A style token of the theme. */
  color: string;
  label: string;
}

export function masteryOf(concept: StudyConcept): Mastery {
  if (!((concept.opportunities ?? 0) > 0)) return { color: '--color-neutral-600', label: 'AINDA NÃO OBSERVADO' };
  const know = concept.p_know ?? 0;
  if (know < WEAK_BELOW) return { color: '--bad', label: 'FRACO · ESTUDE AQUI' };
  if (know < MASTERED_AT) return { color: '--warn', label: 'EM CONSOLIDAÇÃO' };
  return { color: '--ok', label: 'DOMINADO' };
}

/** The concepts least known, weakest first. */
export const weakestConcepts = (concepts: readonly StudyConcept[], count = 6): StudyConcept[] =>
  [...concepts].sort((a, b) => (a.p_know ?? 0) - (b.p_know ?? 0)).slice(0, count);

export const percent = (fraction: number | undefined): number => Math.round((fraction ?? 0) * 100);

/** Which lesson of the track this is, counted from the first, when it can be told. */
export function lessonNumber(
  lesson: StudyLesson | null,
  track: StudyTrackRecord | null,
  history: readonly StudyLesson[],
): number | null {
  if (!lesson || !track?.lessons_generated) return null;
  const date = lesson.lesson_date ?? '';
  const later = history.filter((other) => (other.lesson_date ?? '') > date).length;
  return Math.max(1, track.lessons_generated - later);
}

export function studyTimeText(seconds: number | undefined | null): string | null {
  if (seconds === undefined || seconds === null) return null;
  const minutes = Math.max(1, Math.round(seconds / 60));
  return minutes >= 60 ? `${Math.floor(minutes / 60)}h ${minutes % 60}min` : `${minutes}min`;
}

/** Today's date in São Paulo as year-month-day, whatever the device's own zone. */
export function studyToday(now: Date): string {
  const parts = new Intl.DateTimeFormat('en-CA', {
    timeZone: STUDY_TIME_ZONE,
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
  }).formatToParts(now);
  const part = (type: string) => parts.find((item) => item.type === type)?.value ?? '';
  return `${part('year')}-${part('month')}-${part('day')}`;
}

export const isOverdue = (lessonDate: string | undefined, today: string): boolean =>
  lessonDate !== undefined && lessonDate !== '' && lessonDate < today;

export type SourceState = 'ready' | 'processing' | 'failed';

export function sourceState(status: string | undefined): SourceState {
  const value = (status ?? '').toLowerCase();
  if (value === 'ready') return 'ready';
  if (value.includes('error') || value.includes('failed')) return 'failed';
  return 'processing';
}

export const canRetrySource = (source: TrackSource): boolean =>
  sourceState(source.status) === 'failed' && source.kind !== 'imported';

export type SourceIcon = 'document' | 'video' | 'handwriting' | 'file';

export function sourceIcon(title: string | undefined): SourceIcon {
  const name = (title ?? '').toLowerCase();
  if (name.endsWith('.pdf')) return 'document';
  if (name.includes('youtu')) return 'video';
  if (name.endsWith('.png') || name.includes('anotação') || name.includes('anotacao')) return 'handwriting';
  return 'file';
}

export function sourcesHeader(count: number, indexing: number): string {
  return `${count} fonte(s)${indexing > 0 ? ` · ${indexing} indexando` : ''}`;
}

/** The overview card's line under a track's level bar. */
export function trackSummaryLine(track: StudyTrackRecord, label: string): string {
  const accuracy = (track.total_questions ?? 0) > 0 ? ` · ${percent(track.accuracy)}% de acerto` : ' · sem histórico';
  const streak = (track.streak_days ?? 0) > 1 ? ` · ${track.streak_days}d seguidos` : '';
  return `nv ${trackLevel(track)}/10 · ${label} · ${track.lessons_answered ?? 0} lições${accuracy}${streak}`;
}

export const waitingBadge = (waiting: number): string | null =>
  waiting <= 0 ? null : waiting === 1 ? 'lição esperando' : `${waiting} lições esperando`;

/** Active tracks other than the shown one that have a lesson waiting. */
export const otherWaitingTracks = (tracks: readonly StudyTrackRecord[], shown: TrackId | null) =>
  activeTracks(tracks).filter((track) => !sameId(track.id, shown) && waitingLessons(track) > 0);

export const answeredLessons = (lessons: readonly StudyLesson[]) =>
  lessons.filter((lesson) => lesson.answered_at !== undefined && lesson.answered_at !== null && lesson.answered_at !== '');

export type OutcomeIcon = 'up' | 'hold' | 'cap' | 'down';

export function outcomeIcon(outcome: string | undefined): OutcomeIcon {
  if (outcome === 'LEVEL_UP') return 'up';
  if (outcome === 'HOLD_CAP') return 'cap';
  if (outcome === 'LEVEL_DOWN') return 'down';
  return 'hold';
}

/** A typed number, or the fallback when it is not a number or is 0. */
export function numberOr(typed: string, fallback: number): number {
  const value = Number(typed);
  return Number.isFinite(value) && value !== 0 && typed.trim() !== '' ? value : fallback;
}

export function createButtonLabel(progress: string, busy: boolean, pendingSources: number): string {
  if (progress !== '') return progress;
  if (busy) return 'criando…';
  return pendingSources > 0 ? `Criar e enviar ${pendingSources}` : 'Criar';
}

export function sourceFailuresText(failures: readonly string[], total: number): string {
  return `Trilha criada, mas ${failures.length} de ${total} fonte(s) falharam:\n\n${failures.join('\n')}\n\nVocê pode reenviá-las pelo painel Fontes da trilha.`;
}
