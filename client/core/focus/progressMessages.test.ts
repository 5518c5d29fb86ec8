import { describe, expect, it } from 'vitest';
import { mergeMessages, progressMessages, projectErrorOf } from './progressMessages';

describe('the notices of a logged session', () => {
  it.each([
    ['an empty answer', {}, []],
    ['one project object that levelled up', { project_progress: { leveled_up: true, project: { name: 'TCC', level_label: 'Fase 2' } } }, ['TCC alcançou Fase 2.']],
    ['a level without a label or a name', { project_progress: { leveled_up: true, level: 3 } }, ['Projeto alcançou nível 3.']],
    ['the answer\'s project standing in for the first entry', { project_progress: [{ leveled_up: true, level_label: 'Beta' }], project: { name: 'App' } }, ['App alcançou Beta.']],
    ['the entry\'s project name', { project_progress: [{ project_name: 'Site', goals_achieved: ['Publicar'] }] }, ['Meta "Publicar" alcançada em Site.']],
    ['a goal record without a name', { project_progress: {}, goals_achieved: [{ id: 1, title: 'Entrega' }] }, ['Meta "Entrega" alcançada.']],
    ['a goal record without a title', { goals_achieved: [{ id: 9 }] }, ['Meta "Meta" alcançada.']],
    [
      'goals of the entry and the answer, counted without repeats',
      { project_progress: { project: { name: 'TCC' }, goals_achieved: [{ id: 1, title: 'A' }, 'B'] }, goals_achieved: [{ id: 1, title: 'A outra vez' }, 'B', 'C'] },
      ['3 metas alcançadas em TCC.'],
    ],
    [
      'the answer\'s goals going to the first entry only',
      { project_progress: [{ project: { name: 'Um' } }, { project: { name: 'Dois' }, goals_achieved: ['X'] }], goals_achieved: ['Y'] },
      ['Meta "Y" alcançada em Um.', 'Meta "X" alcançada em Dois.'],
    ],
  ])('from %s', (_case, answer, messages) => {
    expect(progressMessages(answer)).toEqual(messages);
  });

  it('reads the project error as text, whatever its shape', () => {
    expect(projectErrorOf({ project_progress_error: 'sem conexão' })).toBe('sem conexão');
    expect(projectErrorOf({ project_progress_error: { message: 'falhou' } })).toBe('falhou');
    expect(projectErrorOf({ project_progress_error: null })).toBe('');
    expect(projectErrorOf(null)).toBe('');
  });

  it('adds a retry\'s notices to the first ones without repeats', () => {
    expect(mergeMessages(['a', 'b'], ['b', 'c', 'c'])).toEqual(['a', 'b', 'c']);
  });
});
