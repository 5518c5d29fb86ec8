import { memo } from 'react';
import { BarsFigure } from './BarsFigure';
import { FigureFrame } from './FigureFrame';
import { isInteractive, textOf } from './figureData';
import type { Figure } from './figureData';
import { FIGURE_TEXTS } from './figureTexts';
import { FunctionPlot } from './FunctionPlot';
import { curvesOf } from './functionPlot';
import { RightTriangleFigure } from './RightTriangleFigure';
import { TrigCircleFigure } from './TrigCircleFigure';
import { WidgetFrame } from './WidgetFrame';
import { showsWidget } from './widgetDocument';
import './figures.css';

/** Whether a figure has anything to show: a known kind, a known function, markup in a widget. */
function drawsSomething(figure: Figure): boolean {
  switch (figure.kind) {
    case 'funcao':
      return curvesOf(figure).length > 0;
    case 'widget':
      return showsWidget(figure.html);
    case 'triangulo_retangulo':
    case 'circulo_trigonometrico':
    case 'barras':
      return true;
    default:
      return false;
  }
}

/**
 * One figure of a lesson or teaching result: a function plot, a right triangle, a trigonometric
 * circle, bars or a sandboxed widget, with its caption. A figure of an unknown kind draws nothing.
 */
export const StudyFigure = memo(function StudyFigure({ figure }: { figure: Figure }) {
  if (typeof figure !== 'object' || figure === null || !drawsSomething(figure)) return null;
  const caption = textOf(figure.caption);
  const interactive = isInteractive(figure);
  return (
    <FigureFrame interactive={interactive} caption={caption}>
      {figure.kind === 'funcao' && <FunctionPlot figure={figure} interactive={interactive} name={caption || FIGURE_TEXTS.plotName} />}
      {figure.kind === 'triangulo_retangulo' && <RightTriangleFigure figure={figure} name={caption || FIGURE_TEXTS.triangleName} />}
      {figure.kind === 'circulo_trigonometrico' && (
        <TrigCircleFigure figure={figure} interactive={interactive} name={caption || FIGURE_TEXTS.circleName} />
      )}
      {figure.kind === 'barras' && <BarsFigure figure={figure} name={caption || FIGURE_TEXTS.barsName} />}
      {figure.kind === 'widget' && <WidgetFrame html={figure.html} height={figure.altura} title={caption || FIGURE_TEXTS.widgetName} />}
    </FigureFrame>
  );
});
