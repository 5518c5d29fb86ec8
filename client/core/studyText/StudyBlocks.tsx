import { memo, useMemo } from 'react';
import { asText } from './asText';
import { MathText } from './MathText';
import type { StudyBlock } from './studyBlocks';
import { parseStudyBlocks } from './studyBlocks';
import './studyText.css';

const HEADING_TAGS = ['h2', 'h3', 'h4', 'h5', 'h6', 'h6'] as const;

function BlockView({ block }: { block: StudyBlock }) {
  switch (block.kind) {
    case 'gap':
      return <div className="study-gap" aria-hidden="true" />;
    case 'heading': {
      // A lesson sits under its page's own title, so its largest heading is one level down.
      const Heading = HEADING_TAGS[block.level - 1]!;
      return (
        <Heading className={`study-heading study-heading-${block.level}`}>
          <MathText text={block.text} />
        </Heading>
      );
    }
    case 'bullet':
      return (
        <p className="study-item">
          <span className="study-item-mark" aria-hidden="true">
            •
          </span>
          <span>
            <MathText text={block.text} />
          </span>
        </p>
      );
    case 'numbered':
      return (
        <p className="study-item">
          <span className="study-item-mark">{block.number}.</span>
          <span>
            <MathText text={block.text} />
          </span>
        </p>
      );
    case 'paragraph':
      return (
        <p className="study-paragraph">
          <MathText text={block.text} />
        </p>
      );
  }
}

/**
 * Lesson text, a Professor answer or an explanation: one block per line (headings, bullets,
 * numbered items, paragraphs and gaps), each line maths-aware with its inline Markdown.
 */
export const StudyBlocks = memo(function StudyBlocks({ text }: { text: unknown }) {
  const blocks = useMemo(() => parseStudyBlocks(asText(text)), [text]);
  return (
    <div className="study-text">
      {blocks.map((block, index) => (
        <BlockView key={index} block={block} />
      ))}
    </div>
  );
});
