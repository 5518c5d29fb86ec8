import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Figure } from './figureData';
import { StudyFigure } from './StudyFigure';

afterEach(cleanup);

describe('study figures', () => {
  it.each<[string, Figure]>([
    ['an unknown kind', { kind: 'pizza', caption: 'x' }],
    ['a plot with no known function', { kind: 'funcao', funcoes: [{ nome: 'gamma' }], caption: 'x' }],
    ['a widget without markup', { kind: 'widget', html: 'texto puro', caption: 'x' }],
  ])('draws nothing for %s', (_case, figure) => {
    const { container } = render(<StudyFigure figure={figure} />);
    expect(container.innerHTML).toBe('');
  });

  it.each<[string, Figure, string]>([
    ['a plot', { kind: 'funcao', funcoes: [{ nome: 'sin' }] }, 'gráfico'],
    ['a triangle', { kind: 'triangulo_retangulo' }, 'triângulo retângulo'],
    ['a circle', { kind: 'circulo_trigonometrico' }, 'círculo trigonométrico'],
    ['bars', { kind: 'barras', itens: [{ rotulo: 'a', valor: 1 }] }, 'gráfico de barras'],
  ])('names %s for assistive technology, by its caption when it has one', (_case, figure, name) => {
    const { unmount } = render(<StudyFigure figure={figure} />);
    expect(screen.queryByRole('img', { name })).not.toBeNull();
    unmount();
    render(<StudyFigure figure={{ ...figure, caption: 'Legenda própria' }} />);
    expect(screen.queryByRole('img', { name: 'Legenda própria' })).not.toBeNull();
    expect(screen.queryByText('Legenda própria', { selector: 'figcaption' })).not.toBeNull();
    expect(screen.queryByText('Exploração interativa')).toBeNull();
  });

  it('gives an interactive plot sliders for its first two curves that redraw only their curve', () => {
    const figure: Figure = { kind: 'funcao', interativo: true, funcoes: [{ nome: 'sin', a: 2 }, { nome: 'cos' }, { nome: 'exp' }] };
    const { container } = render(<StudyFigure figure={figure} />);
    expect(screen.queryByText('Exploração interativa')).not.toBeNull();
    expect(screen.getAllByRole('slider')).toHaveLength(4);
    expect(screen.queryByText('a=2.0')).not.toBeNull();
    expect(screen.queryByText('a estica/encolhe na vertical · b comprime/estica na horizontal')).not.toBeNull();
    const paths = () => [...container.querySelectorAll('path.study-plot-curve')].map((path) => path.getAttribute('d'));
    const before = paths();
    fireEvent.change(screen.getByRole('slider', { name: 'b de cos(x)' }), { target: { value: '2.5' } });
    expect(screen.queryByText('b=2.5')).not.toBeNull();
    const after = paths();
    expect(after[0]).toBe(before[0]);
    expect(after[1]).not.toBe(before[1]);
    expect(after[2]).toBe(before[2]);
  });

  it('turns the interactive circle by dragging and by keys, with the sine and cosine following', () => {
    render(<StudyFigure figure={{ kind: 'circulo_trigonometrico', interativo: true, angulo_graus: 30 }} />);
    const figure = screen.getByRole('group', { name: 'círculo trigonométrico' }) as unknown as SVGSVGElement;
    vi.spyOn(figure, 'getBoundingClientRect').mockReturnValue(DOMRect.fromRect({ x: 0, y: 0, width: 640, height: 400 }));
    figure.setPointerCapture = vi.fn();
    expect(screen.queryByText('arraste o ponto')).not.toBeNull();

    // (160, 10) in drawing units is straight up from the centre.
    fireEvent.pointerDown(figure, { pointerId: 1, clientX: 320, clientY: 20 });
    expect(screen.queryByText('90°')).not.toBeNull();
    expect(screen.queryByText('sen = 1.000')).not.toBeNull();
    fireEvent.pointerMove(figure, { pointerId: 1, clientX: 100, clientY: 200 });
    expect(screen.queryByText('180°')).not.toBeNull();
    fireEvent.pointerUp(figure, { pointerId: 1 });
    fireEvent.pointerMove(figure, { pointerId: 1, clientX: 320, clientY: 20 });
    expect(screen.queryByText('180°')).not.toBeNull();

    const point = screen.getByRole('slider', { name: 'ângulo' });
    fireEvent.keyDown(point, { key: 'PageUp' });
    expect(point.getAttribute('aria-valuenow')).toBe('195');
    expect(screen.queryByText('cos = -0.966')).not.toBeNull();
  });

  it('keeps a circle that is not interactive still', () => {
    render(<StudyFigure figure={{ kind: 'circulo_trigonometrico', angulo_graus: 'x' }} />);
    expect(screen.queryByText('30°')).not.toBeNull();
    expect(screen.queryByRole('slider')).toBeNull();
    expect(screen.queryByText('arraste o ponto')).toBeNull();
  });

  it('shows a widget in a frame that may run scripts and nothing else', () => {
    render(<StudyFigure figure={{ kind: 'widget', html: '<p>oi</p><script>parent.x=1</script>', altura: 900, caption: 'Simulação' }} />);
    expect(screen.queryByText('Exploração interativa')).not.toBeNull();
    const frame = screen.getByTitle('Simulação');
    expect(frame.tagName).toBe('IFRAME');
    expect(frame.getAttribute('sandbox')).toBe('allow-scripts');
    expect(frame.getAttribute('height')).toBe('640');
    expect(frame.getAttribute('srcdoc')).toContain("default-src 'none'");
    expect(frame.hasAttribute('src')).toBe(false);
  });
});
