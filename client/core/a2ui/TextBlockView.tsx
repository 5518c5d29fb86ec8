import { memo } from 'react';
import { InlineText } from './InlineText';
import { EventRow, PointsLine, ProgressLine, StatRow } from './LineViews';
import type { LineShape } from './lineShapes';
import { lineShapeOf } from './lineShapes';

function ShapedLine({ line, last }: { line: LineShape; last: boolean }) {
  switch (line.shape) {
    case 'empty':
      return <br />;
    case 'identifier':
      return null;
    case 'rule':
      return <hr className="a2ui-rule" />;
    case 'heading':
      return (
        <div className={line.major ? 'a2ui-heading is-major' : 'a2ui-heading'}>
          <InlineText text={line.text} />
        </div>
      );
    case 'section':
      return (
        <div className="n-kicker a2ui-section">
          {line.mark} {line.text}
        </div>
      );
    case 'progress':
      return <ProgressLine {...line} />;
    case 'stats':
      return <StatRow stats={line.stats} />;
    case 'event':
      return <EventRow {...line} />;
    case 'points':
      return <PointsLine amount={line.amount} text={line.text} />;
    case 'bullet':
      return (
        <div className="a2ui-bullet">
          <InlineText text={line.text} />
        </div>
      );
    case 'plain':
      return (
        <>
          <InlineText text={line.text} />
          {!last && <br />}
        </>
      );
  }
}

/**
 * One line, read and drawn again only when its text changes: while an answer streams, only its
 * growing last line is.
 */
const LineView = memo(function LineView({ text, last }: { text: string; last: boolean }) {
  return <ShapedLine line={lineShapeOf(text)} last={last} />;
});

/** Lines of agent text, each drawn as the shape it has. */
export function TextBlockView({ lines }: { lines: string[] }) {
  return (
    <div className="a2ui-text">
      {lines.map((line, index) => (
        <LineView key={index} text={line} last={index === lines.length - 1} />
      ))}
    </div>
  );
}
