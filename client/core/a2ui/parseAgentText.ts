import type { AgentBlock, CardListBlock } from './blocks';
import { headerAsText, parseCardItem, parseCardListHeader } from './cardItem';
import type { CardListHeader } from './cardItem';

const FENCE_OPENING = /^```a2ui:([A-Za-z0-9_]+)$/;
const FENCE_CLOSING = '```';
/** Agents often send line breaks escaped; they are shown as real ones. */
const ESCAPED_LINE_FEED = /\\n/g;

interface OpenFence {
  kind: string;
  lines: string[];
}

/**
 * Splits agent or user text into text blocks, task lists and fenced interactive blocks, in text
 * order. Every word of the input ends up in some block; only markup is left out: fence lines,
 * the identifier markers of task lines and the marks before list headers.
 */
export function parseAgentText(content: string | null | undefined): AgentBlock[] {
  const lines = (content ?? '').replace(ESCAPED_LINE_FEED, '\n').split('\n');
  const blocks: AgentBlock[] = [];
  let text: string[] = [];
  let header: CardListHeader | null = null;
  let fence: OpenFence | null = null;

  const flushText = () => {
    if (text.length > 0) blocks.push({ type: 'text', lines: text });
    text = [];
  };
  const headerToText = () => {
    if (header) text.push(headerAsText(header));
    header = null;
  };

  for (const line of lines) {
    const trimmed = line.trim();
    if (fence) {
      if (trimmed === FENCE_CLOSING) {
        blocks.push({ type: 'a2ui', kind: fence.kind, json: fence.lines.join('\n') });
        fence = null;
      } else {
        fence.lines.push(line);
      }
      continue;
    }
    const opening = FENCE_OPENING.exec(trimmed);
    if (opening) {
      // A header right before a fence announces no task list: it keeps its place as text.
      headerToText();
      flushText();
      fence = { kind: opening[1] ?? '', lines: [] };
      continue;
    }
    const item = parseCardItem(line);
    if (item) {
      flushText();
      const last = blocks.at(-1);
      if (last?.type === 'cards' && !header) {
        last.items.push(item);
      } else {
        const list: CardListBlock = { type: 'cards', title: header?.title ?? null, items: [item] };
        blocks.push(list);
        header = null;
      }
      continue;
    }
    const nextHeader = parseCardListHeader(line);
    if (nextHeader) {
      // A header that announced no task keeps its place as text rather than vanishing.
      headerToText();
      flushText();
      header = nextHeader;
      continue;
    }
    headerToText();
    text.push(line);
  }

  headerToText();
  if (fence) text.push(...fence.lines);
  flushText();
  return blocks;
}
