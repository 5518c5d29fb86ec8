import { memo, useMemo } from 'react';
import { A2uiBlockView } from './A2uiBlockView';
import { CardListView } from './CardListView';
import { parseAgentText } from './parseAgentText';
import { TextBlockView } from './TextBlockView';
import './agentText.css';

/**
 * Text written by the agent or typed by the user, drawn as a view. Everything in it is shown as
 * text through React: no part of it is ever read as HTML or run as script. Memoised on its text,
 * so a long conversation redraws only the message that is streaming.
 */
export const AgentText = memo(function AgentText({ content }: { content?: string | null }) {
  const blocks = useMemo(() => parseAgentText(content), [content]);
  return (
    <div className="agent-text">
      {blocks.map((block, index) => {
        // Keyed by place and type, so a quiz keeps its answers while a streamed answer grows.
        const key = `${index}:${block.type}`;
        switch (block.type) {
          case 'text':
            return <TextBlockView key={key} lines={block.lines} />;
          case 'cards':
            return <CardListView key={key} title={block.title} items={block.items} />;
          case 'a2ui':
            return <A2uiBlockView key={`${key}:${block.kind}`} kind={block.kind} json={block.json} />;
        }
      })}
    </div>
  );
});
