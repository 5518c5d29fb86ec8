import { describe, expect, it } from 'vitest';
import type { LessonQuestion } from '../../../core/api/areas/study';
import { DEFAULT_LEVEL_LABELS } from '../studyRules';
import {
  answersToSend,
  conceptDeltas,
  disputeMessage,
  firstUnanswered,
  levelLine,
  resultFromLesson,
  scoreOf,
  submitState,
} from './lessonRules';

const q = (disputed = false): LessonQuestion => ({ prompt: 'p', options: ['a', 'b', 'c'], answer_index: 0, disputed });

describe('the submit button', () => {
  it.each([
    ['every question disputed', [q(true), q(true)], {}, 'Corrigir respostas', true],
    ['two of three valid answered', [q(), q(true), q(), q()], { 0: 1, 2: 0 }, 'Responda todas (2/3)', false],
    ['an answer on a disputed question does not count', [q(), q(true)], { 1: 2 }, 'Responda todas (0/1)', false],
    ['all valid answered', [q(), q(true), q()], { 0: 1, 2: 0 }, 'Corrigir respostas', true],
    ['no questions at all', [], {}, 'Responda todas (0/0)', false],
  ])('%s', (_, questions, answers, label, enabled) => {
    expect(submitState(questions, answers, false)).toEqual({ label, enabled });
  });

  it('reads "tevra avalia…" and stays off while the answers are being sent', () => {
    expect(submitState([q()], { 0: 0 }, true)).toEqual({ label: 'tevra avalia…', enabled: false });
  });
});

describe('answers', () => {
  it('sends one entry per question with -1 for the blanks, disputed ones included', () => {
    expect(answersToSend([q(), q(true), q()], { 2: 1 })).toEqual([-1, -1, 1]);
  });

  it('goes to the first question without an answer, else the last', () => {
    expect(firstUnanswered([q(), q(), q()], { 0: 1, 2: 1 })).toBe(1);
    expect(firstUnanswered([q(), q()], { 0: 1, 1: 0 })).toBe(1);
  });
});

describe('the result', () => {
  it('is built from a reopened lesson with its stored score and level', () => {
    const result = resultFromLesson(
      { id: 'l', level: 3, level_after: 4, score_correct: 4, score_total: 5, outcome: 'LEVEL_UP' },
      DEFAULT_LEVEL_LABELS,
    );
    expect(result).toMatchObject({ score: { correct: 4, total: 5 }, level_before: 3, level_after: 4, level_label: 'Rank D+' });
    expect(levelLine(result, DEFAULT_LEVEL_LABELS)).toBe('Nível 3 → 4/10: Rank D+. A próxima lição será mais dura.');
    const old = resultFromLesson({ id: 'm', level: 2 }, DEFAULT_LEVEL_LABELS);
    expect(old).toMatchObject({ outcome: 'HOLD', score: { correct: 0, total: 0 }, level_after: 2 });
    expect(levelLine(old, DEFAULT_LEVEL_LABELS)).toBe('Nível 2/10: Rank E+. 80% sobe o nível.');
  });

  it('counts an unknown outcome as holding and a missing score as 0 of the questions', () => {
    expect(levelLine({ outcome: 'ODD', level_before: 5, level_after: 5 }, DEFAULT_LEVEL_LABELS)).toBe(
      'Nível 5/10: Rank C. 80% sobe o nível.',
    );
    expect(scoreOf({}, 4)).toEqual({ correct: 0, total: 4, percent: 0 });
    expect(scoreOf({ score: { correct: 2, total: 3 } }, 4)).toEqual({ correct: 2, total: 3, percent: 67 });
    expect(scoreOf({ score: { correct: 0, total: 0 } }, 4).percent).toBe(0);
  });
});

describe('a dispute', () => {
  it('says whether the level was worked out again', () => {
    expect(disputeMessage({ level_moved: true, score: { correct: 2, total: 2 }, level_after: 4, exp_extra: 25 })).toBe(
      'Questão anulada. Placar refeito: 2/2: nível 4/10. +25 pontos de acerto.',
    );
    expect(disputeMessage({ level_moved: true, score: { correct: 2, total: 3 }, level_after: 3 })).toBe(
      'Questão anulada. Placar refeito: 2/3: nível 3/10.',
    );
    expect(disputeMessage({ level_moved: false, score: { correct: 1, total: 1 } })).toBe(
      'Questão anulada e placar refeito (1/1). O nível não voltou atrás porque outra lição já correu depois desta.',
    );
  });
});

describe('concept deltas', () => {
  it('keep the moves of half a point or more, largest first, six at most', () => {
    const before = [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8].map((p, i) => ({ name: `c${i}`, p_know: p }));
    const after = before.map((concept, i) => ({ ...concept, p_know: (concept.p_know ?? 0) + (i === 0 ? 0.004 : i / 100) }));
    after.push({ name: 'novo', p_know: 0.9 });
    const deltas = conceptDeltas(before, after);
    expect(deltas.map((delta) => delta.name)).toEqual(['c7', 'c6', 'c5', 'c4', 'c3', 'c2']);
    expect(deltas[0]).toMatchObject({ name: 'c7', before: 0.8 });
    expect(deltas[0]?.after).toBeCloseTo(0.87);
    expect(conceptDeltas(before, before)).toEqual([]);
  });
});
