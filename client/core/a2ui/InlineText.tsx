import { ExternalLink } from './ExternalLink';
import type { InlineMark } from './inlineMarks';
import { parseInlineMarks } from './inlineMarks';

function MarkView({ mark }: { mark: InlineMark }) {
  switch (mark.mark) {
    case 'text':
      return mark.text;
    case 'bold':
      return (
        <strong>
          {mark.marks.map((inner, index) => (
            <MarkView key={index} mark={inner} />
          ))}
        </strong>
      );
    case 'code':
      return <code className="a2ui-code">{mark.text}</code>;
    case 'link':
      return <ExternalLink address={mark.address} label={mark.label} />;
  }
}

/** A line with its bold runs, inline code and web addresses; everything else as plain text. */
export function InlineText({ text }: { text: string }) {
  return parseInlineMarks(text).map((mark, index) => <MarkView key={index} mark={mark} />);
}
