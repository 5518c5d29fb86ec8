import { describe, expect, it } from 'vitest';
import { errorDetailText } from './errorDetail';

describe('errorDetailText', () => {
  it.each([
    ['a text detail', { detail: 'Email ou senha inválidos' }, 'Email ou senha inválidos'],
    [
      'a validation list',
      { detail: [{ msg: 'email inválido' }, { loc: ['body'] }, { msg: '' }, { msg: 'senha curta' }] },
      'email inválido; senha curta',
    ],
    ['a list without messages', { detail: [{ loc: ['body'] }] }, 'Falha na autenticação'],
    ['an object detail', { detail: { message: 'x' } }, 'Falha na autenticação'],
    ['an empty text', { detail: '' }, 'Falha na autenticação'],
    ['no detail', {}, 'Falha na autenticação'],
    ['a body that is not an object', null, 'Falha na autenticação'],
  ])('takes %s', (_case, body, expected) => {
    expect(errorDetailText(body, 'Falha na autenticação')).toBe(expected);
  });
});
