import { describe, expect, it } from 'vitest';
import { WIDGET_DOCUMENT_POLICY, widgetDocument, widgetHeight } from './widgetDocument';

function parse(document: string): Document {
  return new DOMParser().parseFromString(document, 'text/html');
}

describe('widget documents', () => {
  it.each<[string, unknown]>([
    ['text without markup', 'só texto, sem marcação'],
    ['a value that is not text', { html: '<p>x</p>' }],
    ['markup beyond the first 30000 characters', `${'a'.repeat(30_000)}<p>x</p>`],
  ])('shows nothing for %s', (_case, html) => {
    expect(widgetDocument(html, null)).toBeNull();
  });

  it('puts its own content policy first in the head and the page nonce on its scripts and styles', () => {
    const html = '<!doctype html><html><head><meta http-equiv="Content-Security-Policy" content="default-src *"><style>p{}</style></head><body><script>1</script><p>oi</p></body></html>';
    const text = widgetDocument(html, 'n0nce')!;
    expect(text.startsWith('<!doctype html><html><head><meta')).toBe(true);
    const document = parse(text);
    const policies = [...document.querySelectorAll<HTMLMetaElement>('head > meta[http-equiv]')];
    expect(policies.map((meta) => meta.content)).toEqual([WIDGET_DOCUMENT_POLICY]);
    expect(document.body.querySelector('p')?.textContent).toBe('oi');
    expect([...document.querySelectorAll('script, style')].map((element) => element.getAttribute('nonce'))).toEqual(['n0nce', 'n0nce', 'n0nce']);
  });

  it('leaves scripts without a nonce when the page has none', () => {
    expect(parse(widgetDocument('<script>1</script>', null)!).querySelector('script')!.hasAttribute('nonce')).toBe(false);
  });

  it('cuts a 50000-character widget to 30000 characters', () => {
    const body = `<p>${'x'.repeat(50_000)}</p>`;
    const document = parse(widgetDocument(body, null)!);
    expect(document.body.textContent).toHaveLength(30_000 - '<p>'.length);
  });

  it.each<[unknown, number]>([
    [undefined, 380],
    [100, 200],
    [450, 450],
    [5000, 640],
    ['300', 300],
  ])('gives a widget asking for a height of %s a frame of %s', (altura, height) => {
    expect(widgetHeight(altura)).toBe(height);
  });
});
