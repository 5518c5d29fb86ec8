import type { ReactNode } from 'react';
import { FIGURE_TEXTS } from './figureTexts';

interface FigureFrameProps {
  interactive: boolean;
  caption: string;
  children: ReactNode;
}

/** A figure with the heading of an interactive one above and its caption beneath. */
export function FigureFrame({ interactive, caption, children }: FigureFrameProps) {
  return (
    <figure className="study-figure">
      {interactive && <p className="study-figure-heading">{FIGURE_TEXTS.interactiveHeading}</p>}
      {children}
      {caption !== '' && <figcaption className="study-figure-caption">{caption}</figcaption>}
    </figure>
  );
}
