import { memo } from 'react';
import type { InlineRun } from './inlineMarkdown';
import { parseInlineMarkdown } from './inlineMarkdown';

function RunView({ run }: { run: InlineRun }) {
  switch (run.kind) {
    case 'text':
      return run.text;
    case 'link':
      return (
        <a className="study-link" href={run.target} target="_blank" rel="noopener noreferrer">
          {run.label}
        </a>
      );
    case 'strong':
      return <strong>{run.text}</strong>;
    case 'emphasis':
      return <em>{run.text}</em>;
    case 'code':
      return <code className="study-code">{run.text}</code>;
  }
}

/** Text with its links, bold, italics and code; everything else, markup included, as plain text. */
export const InlineMarkdown = memo(function InlineMarkdown({ text }: { text: string }) {
  return parseInlineMarkdown(text).map((run, index) => <RunView key={index} run={run} />);
});
