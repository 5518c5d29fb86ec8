import { describe, expect, it } from 'vitest';
import { ApiError } from './apiError';
import { validationIssues } from './validationIssues';

describe('the items of a validation refusal', () => {
  it('names the body member of each item and keeps its message, in order', () => {
    const refusal = new ApiError('Request failed', 422, [
      { loc: ['body', 'title'], msg: 'Informe um título para a tarefa.', type: 'value_error' },
      { loc: ['body', 'labels', 0, 'name'], msg: 'O nome da etiqueta pode ter até 60 caracteres.', type: 'value_error' },
      { loc: ['body'], msg: 'O corpo da requisição deve ser um objeto JSON.', type: 'type_error' },
      { loc: ['query', 'limit'], msg: 'Valor inválido para o parâmetro limit', type: 'value_error' },
    ]);
    expect(validationIssues(refusal)).toEqual([
      { field: 'title', message: 'Informe um título para a tarefa.' },
      { field: 'labels', message: 'O nome da etiqueta pode ter até 60 caracteres.' },
      { field: null, message: 'O corpo da requisição deve ser um objeto JSON.' },
      { field: null, message: 'Valor inválido para o parâmetro limit' },
    ]);
  });

  it('leaves out items without a message and items that are not objects', () => {
    const refusal = new ApiError('Request failed', 422, [null, 'texto', { loc: ['body', 'due'] }, { loc: ['body', 'due'], msg: '' }, { msg: 'Prazo inválido.' }]);
    expect(validationIssues(refusal)).toEqual([{ field: null, message: 'Prazo inválido.' }]);
  });

  it.each([
    ['a text detail', new ApiError('Tarefa não encontrada.', 404, 'Tarefa não encontrada.')],
    ['an object detail', new ApiError('Energia insuficiente.', 409, { message: 'Energia insuficiente.' })],
    ['no detail', new ApiError('Unauthorized', 401)],
    ['a network failure', new TypeError('Failed to fetch')],
    ['nothing at all', null],
  ])('is empty for %s', (_, error) => {
    expect(validationIssues(error)).toEqual([]);
  });
});
