import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { MathText } from './MathText';
import { StudyBlocks } from './StudyBlocks';

afterEach(cleanup);

describe('maths-aware text', () => {
  it('typesets inline and display maths and keeps the text around them', () => {
    const { container } = render(<MathText text={'Se $x^2$ então\n$$\\frac{a}{b}$$ fim'} />);
    expect(container.querySelectorAll('.study-maths-inline .katex')).toHaveLength(1);
    expect(container.querySelectorAll('.study-maths-display .katex-display')).toHaveLength(1);
    expect(container.textContent).toMatch(/^Se .* então\n.* fim$/s);
  });

  it('shows the TeX source in monospace when it does not typeset', () => {
    const { container } = render(<MathText text={'erro: $\\frac{1}{$ e $x^{$'} />);
    const sources = [...container.querySelectorAll('code.study-maths-source')].map((code) => code.textContent);
    expect(sources).toEqual(['\\frac{1}{', 'x^{']);
    expect(container.querySelector('.katex')).toBeNull();
  });

  it.each([
    ['a link command', '$\\href{javascript:alert(1)}{clique}$'],
    ['an address command', '$\\url{https://mal.example}$'],
    ['an image command', '$\\includegraphics{https://mal.example/x.png}$'],
    ['an HTML class command', '$\\htmlClass{x}{y}$'],
  ])('opens and loads nothing for %s', (_case, input) => {
    const { container } = render(<MathText text={input} />);
    expect(container.querySelector('a, img, [href], [src]')).toBeNull();
  });

  it('shows a formula that expands without end as its source', () => {
    const { container } = render(<MathText text={'$\\def\\a{\\a\\a}\\a$'} />);
    expect(container.querySelector('code.study-maths-source')?.textContent).toBe('\\def\\a{\\a\\a}\\a');
  });

  it('survives a formula nested thousands of levels deep', () => {
    const deep = `${'{'.repeat(5000)}x${'}'.repeat(5000)}`;
    const { container } = render(<MathText text={`$${deep}$ depois`} />);
    expect(container.querySelectorAll('.study-maths')).toHaveLength(1);
    expect(container.textContent?.endsWith(' depois')).toBe(true);
  });

  it('keeps a huge rule to a bounded size', () => {
    const { container } = render(<MathText text={'$\\rule{100000em}{100000em}$'} />);
    const rule = container.querySelector<HTMLElement>('.katex-html .katex-rule');
    expect(rule).not.toBeNull();
    expect(parseFloat(rule!.style.borderRightWidth)).toBeLessThanOrEqual(40);
    expect(parseFloat(rule!.style.borderTopWidth)).toBeLessThanOrEqual(40);
  });

  it('draws markup in the text as text, never as elements', () => {
    const { container } = render(<MathText text={'<img src=x onerror="alert(1)"> **<b>x</b>** $<script>$'} />);
    expect(container.querySelector('img, b, script')).toBeNull();
    expect(container.querySelector('strong')?.textContent).toBe('<b>x</b>');
  });

  it('shows any value as text', () => {
    const { container } = render(<MathText text={42} />);
    expect(container.textContent).toBe('42');
  });

  it('gives a safe link a new browsing context without opener or referrer', () => {
    const { container } = render(<MathText text="[guia](https://exemplo.org) e [x](javascript:alert(1))" />);
    const links = container.querySelectorAll('a');
    expect(links).toHaveLength(1);
    expect(links[0]?.getAttribute('target')).toBe('_blank');
    expect(links[0]?.getAttribute('rel')).toBe('noopener noreferrer');
    expect(container.textContent).toBe('guia e x');
  });
});

describe('study blocks', () => {
  it('draws headings, bullets, numbered items and paragraphs with their maths and marks', () => {
    const { container } = render(<StudyBlocks text={'# Seno\n- **lado** oposto\n2. vale \\sin\\theta\n\ntexto'} />);
    expect(container.querySelector('h2')?.textContent).toBe('Seno');
    const items = [...container.querySelectorAll('.study-item')];
    expect(items.map((item) => item.querySelector('.study-item-mark')?.textContent)).toEqual(['•', '2.']);
    expect(items[0]?.querySelector('strong')?.textContent).toBe('lado');
    expect(items[1]?.querySelector('.katex')).not.toBeNull();
    expect(container.querySelectorAll('.study-gap')).toHaveLength(1);
    expect(container.querySelector('p.study-paragraph')?.textContent).toBe('texto');
  });

  it('finds display maths only when it opens and closes on one line', () => {
    const { container } = render(<StudyBlocks text={'$$a\nb$$\n$$c$$'} />);
    expect(container.querySelectorAll('.katex-display')).toHaveLength(1);
  });
});
