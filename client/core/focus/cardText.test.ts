import { describe, expect, it } from 'vitest';
import { cardPoints, cleanCardName, firstWebAddress } from './cardText';

describe('card names as the user reads them', () => {
  it.each([
    ['(3) Revisar capítulo 2 [25min]', 'Revisar capítulo 2', 3],
    ['(12)   Escrever resumo', 'Escrever resumo', 12],
    ['Ler artigo   [5 MIN]', 'Ler artigo', null],
    ['Espaço antes do número [ 5min]', 'Espaço antes do número [ 5min]', null],
    ['  Só o nome  ', 'Só o nome', null],
    ['Capítulo (3) do livro', 'Capítulo (3) do livro', null],
    ['[25min] no começo fica', '[25min] no começo fica', null],
    ['Tarefa [25 minutos]', 'Tarefa [25 minutos]', null],
    ['(x) sem número', '(x) sem número', null],
    ['', '', null],
  ])('%j reads %j with points %j', (name, cleaned, points) => {
    expect(cleanCardName(name)).toBe(cleaned);
    expect(cardPoints(name)).toBe(points);
  });
});

describe('the first web address of a description', () => {
  it.each([
    ['Ver https://exemplo.org/a?b=1 e depois', 'https://exemplo.org/a?b=1'],
    ['(fonte: http://a.b/c) fim', 'http://a.b/c'],
    ['"https://q.example/x" entre aspas', 'https://q.example/x'],
    ["'https://s.example/y'", 'https://s.example/y'],
    ['[link](https://m.example/z]', 'https://m.example/z'],
    ['primeiro https://um.example depois https://dois.example', 'https://um.example'],
    ['ftp://nao.example e mailto:a@b', ''],
    ['', ''],
  ])('in %j is %j', (text, url) => {
    expect(firstWebAddress(text)).toBe(url);
  });

  it('is empty without a description', () => {
    expect(firstWebAddress(null)).toBe('');
    expect(firstWebAddress(undefined)).toBe('');
  });
});
