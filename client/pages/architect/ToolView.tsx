import { AgentText } from '../../core/a2ui/AgentText';
import { OpenBoardButton } from '../../core/a2ui/OpenBoardButton';
import { ArchitectTexts } from './architectTexts';
import type { ToolCall } from './chatRecords';
import { toolInfo, writeSucceeded } from './toolLabels';

/** One tool call of an answer: a chip while it runs, then its result as its kind shows it. */
export function ToolView({ tool }: { tool: ToolCall }) {
  const { label, kind } = toolInfo(tool.name);
  if (tool.result === undefined) {
    return (
      <span className="n-chip tool-chip" role="status">
        <span className="n-spinner" aria-hidden="true" />
        {label}
      </span>
    );
  }
  if (kind === 'read') {
    return (
      <section className="tool-panel is-read">
        <header className="tool-head">{label}</header>
        <AgentText content={tool.result} />
      </section>
    );
  }
  if (kind === 'write') {
    return (
      <section className={`tool-panel is-write${writeSucceeded(tool.result) ? ' is-ok' : ''}`}>
        <header className="tool-head">{label}</header>
        <pre className="tool-result">{tool.result}</pre>
        <OpenBoardButton />
      </section>
    );
  }
  return (
    <details className="tool-panel is-other">
      <summary>{ArchitectTexts.toolResult(label)}</summary>
      <pre className="tool-result">{tool.result}</pre>
    </details>
  );
}
