import { useMemo, useState } from 'react';
import { CANVAS, coordinate, FRAME } from './figureData';
import type { Figure } from './figureData';
import { FIGURE_TEXTS } from './figureTexts';
import { curvePath, curvePieces, curvesOf, plotWindowOf, plotX, plotY } from './functionPlot';
import type { Curve } from './functionPlot';

/** Only the first two curves get sliders; more would crowd the figure. */
const CURVES_WITH_SLIDERS = 2;
const A_SLIDER = { min: -3, max: 3 } as const;
const B_SLIDER = { min: 0.1, max: 3 } as const;
const LABEL_FIRST_LINE = 20;
const LABEL_LINE_HEIGHT = 12;

interface SliderProps {
  parameter: 'a' | 'b';
  curve: Curve;
  value: number;
  onChange: (value: number) => void;
}

function ParameterSlider({ parameter, curve, value, onChange }: SliderProps) {
  const limits = parameter === 'a' ? A_SLIDER : B_SLIDER;
  return (
    <label className="study-plot-slider">
      <span className="study-plot-slider-value" style={{ color: curve.colour }}>
        {parameter}={value.toFixed(1)}
      </span>
      <input
        type="range"
        min={limits.min}
        max={limits.max}
        step={0.1}
        value={value}
        aria-label={FIGURE_TEXTS.sliderName(parameter, curve.label)}
        onChange={(event) => onChange(Number(event.currentTarget.value))}
      />
    </label>
  );
}

/** Curves y = a · f(b · x) in their window; when interactive, a and b of the first two have sliders. */
export function FunctionPlot({ figure, interactive, name }: { figure: Figure; interactive: boolean; name: string }) {
  const plotWindow = useMemo(() => plotWindowOf(figure), [figure]);
  const figureCurves = useMemo(() => curvesOf(figure), [figure]);
  const [adjusted, setAdjusted] = useState<{ figure: Figure; curves: Curve[] }>({ figure, curves: figureCurves });
  // A new figure starts again from its own values.
  const curves = adjusted.figure === figure ? adjusted.curves : figureCurves;
  const paths = useMemo(() => curves.map((curve) => curvePath(curvePieces(curve, plotWindow), plotWindow)), [curves, plotWindow]);
  if (curves.length === 0) return null;

  const adjust = (index: number, parameter: 'a' | 'b', value: number) =>
    setAdjusted({ figure, curves: curves.map((curve, at) => (at === index ? { ...curve, [parameter]: value } : curve)) });
  const [x0, x1] = plotWindow.domain;
  const [y0, y1] = plotWindow.range;
  return (
    <>
      <svg className="study-figure-canvas" viewBox={`0 0 ${CANVAS.width} ${CANVAS.height}`} role="img" aria-label={name}>
        <rect className="study-figure-frame" x={FRAME.left} y={FRAME.top} width={FRAME.right - FRAME.left} height={FRAME.bottom - FRAME.top} />
        {y0 <= 0 && y1 >= 0 && (
          <line className="study-figure-axis" x1={FRAME.left} x2={FRAME.right} y1={coordinate(plotY(0, plotWindow))} y2={coordinate(plotY(0, plotWindow))} />
        )}
        {x0 <= 0 && x1 >= 0 && (
          <line className="study-figure-axis" x1={coordinate(plotX(0, plotWindow))} x2={coordinate(plotX(0, plotWindow))} y1={FRAME.top} y2={FRAME.bottom} />
        )}
        {paths.map((path, index) => (
          <path key={index} className="study-plot-curve" d={path} stroke={curves[index]!.colour} />
        ))}
        <text className="study-figure-label" x={FRAME.left} y={FRAME.bottom + 12} textAnchor="start">
          {x0.toFixed(1)}
        </text>
        <text className="study-figure-label" x={FRAME.right} y={FRAME.bottom + 12} textAnchor="end">
          {x1.toFixed(1)}
        </text>
        <text className="study-figure-label" x={FRAME.left - 3} y={FRAME.bottom} textAnchor="end">
          {y0.toFixed(1)}
        </text>
        <text className="study-figure-label" x={FRAME.left - 3} y={FRAME.top + 8} textAnchor="end">
          {y1.toFixed(1)}
        </text>
        {curves.map((curve, index) => (
          <text key={index} className="study-plot-legend" x={FRAME.right - 4} y={LABEL_FIRST_LINE + index * LABEL_LINE_HEIGHT} textAnchor="end" fill={curve.colour}>
            {curve.label}
          </text>
        ))}
      </svg>
      {interactive && (
        <div className="study-plot-controls">
          {curves.slice(0, CURVES_WITH_SLIDERS).map((curve, index) => (
            <div key={index} className="study-plot-sliders">
              <ParameterSlider parameter="a" curve={curve} value={curve.a} onChange={(value) => adjust(index, 'a', value)} />
              <ParameterSlider parameter="b" curve={curve} value={curve.b} onChange={(value) => adjust(index, 'b', value)} />
            </div>
          ))}
          <p className="study-plot-note">{FIGURE_TEXTS.sliderNote}</p>
        </div>
      )}
    </>
  );
}
