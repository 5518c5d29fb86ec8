import { describe, expect, it } from 'vitest';
import type { StudyLesson } from '../../core/api/areas/study';
import {
  DEFAULT_LEVEL_LABELS,
  canRetrySource,
  createButtonLabel,
  isOverdue,
  lessonNumber,
  levelLabel,
  masteryOf,
  numberOr,
  sourceIcon,
  sourceState,
  studyTimeText,
  studyToday,
  trackSummaryLine,
  weakestConcepts,
} from './studyRules';

describe('mastery of a concept', () => {
  it.each([
    { concept: { name: 'a', p_know: 0.95, opportunities: 0 }, color: '--color-neutral-600' },
    { concept: { name: 'a', opportunities: 3 }, color: '--bad' },
    { concept: { name: 'a', p_know: 0.49, opportunities: 1 }, color: '--bad' },
    { concept: { name: 'a', p_know: 0.5, opportunities: 1 }, color: '--warn' },
    { concept: { name: 'a', p_know: 0.79, opportunities: 1 }, color: '--warn' },
    { concept: { name: 'a', p_know: 0.8, opportunities: 1 }, color: '--ok' },
  ])('$concept.p_know after $concept.opportunities questions: $color', ({ concept, color }) => {
    expect(masteryOf(concept).color).toBe(color);
  });

  it('lists the six least known, a missing probability counting as zero', () => {
    const concepts = [0.9, 0.1, undefined, 0.5, 0.7, 0.3, 0.2, 0.8].map((p_know, i) => ({ name: `c${i}`, p_know }));
    expect(weakestConcepts(concepts).map((concept) => concept.name)).toEqual(['c2', 'c1', 'c6', 'c5', 'c3', 'c4']);
  });
});

describe('level labels', () => {
  it.each([
    { labels: DEFAULT_LEVEL_LABELS, level: 10, label: 'Rank S' },
    { labels: { '3': 'Três' }, level: 3, label: 'Três' },
    { labels: { 4: 'Quatro' }, level: 4, label: 'Quatro' },
    { labels: { '3': 'Três' }, level: 11, label: '?' },
  ])('level $level reads $label', ({ labels, level, label }) => {
    expect(levelLabel(labels, level)).toBe(label);
  });
});

describe('lesson number', () => {
  const history = [{ lesson_date: '2026-03-05' }, { lesson_date: '2026-03-03' }, { lesson_date: '2026-03-01' }] as StudyLesson[];
  it.each([
    { lesson: { id: 1, lesson_date: '2026-03-02' }, generated: 6, number: 4 },
    { lesson: { id: 1, lesson_date: '2026-03-09' }, generated: 6, number: 6 },
    { lesson: { id: 1, lesson_date: '2026-01-01' }, generated: 2, number: 1 },
    { lesson: { id: 1, lesson_date: '2026-03-09' }, generated: 0, number: null },
    { lesson: null, generated: 6, number: null },
  ])('$lesson.lesson_date of $generated generated: $number', ({ lesson, generated, number }) => {
    expect(lessonNumber(lesson, { id: 't', lessons_generated: generated }, history)).toBe(number);
  });
});

describe('small texts', () => {
  it.each([
    { seconds: undefined, text: null },
    { seconds: 5, text: '1min' },
    { seconds: 89, text: '1min' },
    { seconds: 91, text: '2min' },
    { seconds: 3599, text: '1h 0min' },
    { seconds: 5430, text: '1h 31min' },
  ])('studied $seconds s reads $text', ({ seconds, text }) => {
    expect(studyTimeText(seconds)).toBe(text);
  });

  it.each([
    { track: { id: 1, level: 3, lessons_answered: 4, total_questions: 16, accuracy: 0.756, streak_days: 3 }, line: 'nv 3/10 · Rank D · 4 lições · 76% de acerto · 3d seguidos' },
    { track: { id: 1, lessons_answered: 0, total_questions: 0, streak_days: 1 }, line: 'nv 1/10 · Rank D · 0 lições · sem histórico' },
  ])('overview line $line', ({ track, line }) => {
    expect(trackSummaryLine(track, 'Rank D')).toBe(line);
  });

  it.each([
    { progress: 'enviando fonte 1/2…', busy: true, pending: 2, label: 'enviando fonte 1/2…' },
    { progress: '', busy: true, pending: 2, label: 'criando…' },
    { progress: '', busy: false, pending: 2, label: 'Criar e enviar 2' },
    { progress: '', busy: false, pending: 0, label: 'Criar' },
  ])('create button: $label', ({ progress, busy, pending, label }) => {
    expect(createButtonLabel(progress, busy, pending)).toBe(label);
  });

  it.each([
    { typed: '3', fallback: 1, value: 3 },
    { typed: '0', fallback: 1, value: 1 },
    { typed: '', fallback: 4, value: 4 },
    { typed: 'abc', fallback: 4, value: 4 },
    { typed: '15', fallback: 4, value: 15 },
  ])('typed "$typed" becomes $value', ({ typed, fallback, value }) => {
    expect(numberOr(typed, fallback)).toBe(value);
  });
});

describe('sources', () => {
  it.each([
    { status: 'READY', state: 'ready' },
    { status: 'ready', state: 'ready' },
    { status: 'PROCESSING', state: 'processing' },
    { status: 'ERROR', state: 'failed' },
    { status: 'index_failed', state: 'failed' },
  ])('$status is $state', ({ status, state }) => {
    expect(sourceState(status)).toBe(state);
  });

  it('offers a retry only for a failed source that was not imported', () => {
    expect(canRetrySource({ id: 1, status: 'ERROR', kind: 'file' })).toBe(true);
    expect(canRetrySource({ id: 1, status: 'ERROR', kind: 'imported' })).toBe(false);
    expect(canRetrySource({ id: 1, status: 'READY', kind: 'file' })).toBe(false);
  });

  it.each([
    { title: 'Apostila.PDF', icon: 'document' },
    { title: 'https://youtu.be/x', icon: 'video' },
    { title: 'quadro.png', icon: 'handwriting' },
    { title: 'Anotação: Logaritmos', icon: 'handwriting' },
    { title: 'notas.md', icon: 'file' },
  ])('$title shows a $icon icon', ({ title, icon }) => {
    expect(sourceIcon(title)).toBe(icon);
  });
});

describe('overdue lessons', () => {
  it('uses the São Paulo date, not the device zone', () => {
    // 01:30 UTC on the 6th is still the 5th in São Paulo (UTC−3).
    expect(studyToday(new Date('2026-03-06T01:30:00Z'))).toBe('2026-03-05');
    expect(studyToday(new Date('2026-03-06T03:30:00Z'))).toBe('2026-03-06');
  });

  it.each([
    { date: '2026-03-04', overdue: true },
    { date: '2026-03-05', overdue: false },
    { date: undefined, overdue: false },
  ])('a lesson of $date on 2026-03-05 is overdue: $overdue', ({ date, overdue }) => {
    expect(isOverdue(date, '2026-03-05')).toBe(overdue);
  });
});
