import { Fragment, memo } from 'react';
import type { ReactNode } from 'react';
import { asText } from './asText';
import { InlineMarkdown } from './InlineMarkdown';
import { MathFormula } from './MathFormula';
import { cachedSegments } from './mathSegments';
import './studyText.css';

/** Draws a text part of maths-aware text; the default shows it with its inline Markdown. */
export type TextRenderer = (text: string) => ReactNode;

const withMarkdown: TextRenderer = (text) => <InlineMarkdown text={text} />;

interface MathTextProps {
  /** Any value; it is shown as text. */
  text: unknown;
  /** How the parts between formulas are drawn. */
  renderText?: TextRenderer;
}

/**
 * Text with its mathematics typeset: delimited maths and bare LaTeX commands become formulas, the
 * rest goes through `renderText`. Memoised on its text, and the segments are remembered per text.
 */
export const MathText = memo(function MathText({ text, renderText = withMarkdown }: MathTextProps) {
  return cachedSegments(asText(text)).map((segment, index) =>
    segment.kind === 'maths' ? (
      <MathFormula key={index} tex={segment.tex} display={segment.display} />
    ) : (
      <Fragment key={index}>{renderText(segment.text)}</Fragment>
    ),
  );
});
