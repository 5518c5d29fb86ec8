import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { UserText, withoutBidiControls } from './userText';

afterEach(cleanup);

describe('user text', () => {
  it.each([
    ['an override that would hide an extension', 'fatura\u202Egpj.exe', 'fatura\uFFFDgpj.exe'],
    ['every embedding and override', '\u202Aa\u202Bb\u202Cc\u202Dd', '\uFFFDa\uFFFDb\uFFFDc\uFFFDd'],
    ['isolates', '\u2066x\u2067y\u2068z\u2069', '\uFFFDx\uFFFDy\uFFFDz\uFFFD'],
    ['marks, which only nudge neutrals', 'a\u200Eb\u200Fc', 'a\u200Eb\u200Fc'],
    ['right-to-left letters', 'שלום עולם', 'שלום עולם'],
    ['markup, as text', '<b>x</b>', '<b>x</b>'],
  ])('shows %s', (_case, text, shown) => {
    expect(withoutBidiControls(text)).toBe(shown);
  });

  it('isolates the text from the words around it and never reads it as markup', () => {
    const { container } = render(
      <p>
        Título: <UserText text={'<img src=x onerror=alert(1)>\u202Eabc'} />
      </p>,
    );
    const isolate = container.querySelector('bdi')!;
    expect(isolate.textContent).toBe('<img src=x onerror=alert(1)>\uFFFDabc');
    expect(container.querySelector('img')).toBeNull();
  });
});
