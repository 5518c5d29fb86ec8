import { InlineText } from './InlineText';
import { EventRow, PointsLine, ProgressLine, StatRow } from './LineViews';
import type { LineShape } from './lineShapes';
import { lineShapeOf } from './lineShapes';

function LineView({ line, last }: { line: LineShape; last: boolean }) {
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

/** Lines of agent text, each drawn as the shape it has. */
export function TextBlockView({ lines }: { lines: string[] }) {
  return (
    <div className="a2ui-text">
      {lines.map((line, index) => (
        <LineView key={index} line={lineShapeOf(line)} last={index === lines.length - 1} />
      ))}
    </div>
  );
}
