import { describe, expect, it } from 'vitest';
import { ApiError, errorText } from './apiError';

const fallback = (status: number) => `HTTP ${status}`;

describe('the text of a failure', () => {
  it.each([
    ['a text detail', new ApiError('x', 404, 'Cartão não encontrado'), 'Cartão não encontrado'],
    ['an object detail with a message', new ApiError('x', 409, { message: 'Já existe', code: 'dup' }), 'Já existe'],
    [
      'a validation list, by the messages it has',
      new ApiError('x', 422, [{ msg: 'email inválido' }, { loc: ['body'] }, { msg: '' }, null, { msg: 'senha curta' }]),
      'email inválido\nsenha curta',
    ],
    ['a validation list without messages', new ApiError('x', 422, [{ loc: ['body'] }]), 'HTTP 422'],
    ['an empty text detail', new ApiError('x', 400, ''), 'HTTP 400'],
    ['no detail', new ApiError('Unauthorized', 401), 'HTTP 401'],
    ['a failure of the web view', new TypeError('Load failed'), 'Load failed'],
    ['a thrown text', 'quebrou', 'quebrou'],
  ])('from %s', (_case, failure, text) => {
    expect(errorText(failure, fallback)).toBe(text);
  });

  it('is the error\'s own message for a refusal without words when no fallback is given', () => {
    expect(errorText(new ApiError('Request failed', 500))).toBe('Request failed');
  });
});
