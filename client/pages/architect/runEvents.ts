import type { EventSourceMessage } from '../../core/api/eventStreamReader';
import { ArchitectTexts } from './architectTexts';
import type { ChatMessage, ToolCall } from './chatRecords';

const UNNAMED_TOOL = 'tool';

/** The run event a stream message carries as JSON in its data; null for data that does not parse. */
export function runEventOf(message: EventSourceMessage): unknown {
  try {
    return JSON.parse(message.data);
  } catch {
    // A malformed event is dropped; the rest of the run goes on.
    return null;
  }
}

/** What one event did to the message being filled, and to the page around it. */
export interface RunEventOutcome {
  message: ChatMessage;
  /** Answer text the event added. */
  text: string;
  /** The agent answered at all: it counts as online. */
  online: boolean;
  /** The run ended because the session is no longer valid. */
  unauthorized: boolean;
  /** The server said the run is over, one way or another. */
  ended: boolean;
}

type EventFields = Record<string, unknown>;

const textOf = (value: unknown) => (typeof value === 'string' ? value : '');
const deltaOf = (event: EventFields) => (typeof event.delta === 'string' ? event.delta : textOf(event.content));

function resultText(content: unknown): string {
  return typeof content === 'string' ? content : (JSON.stringify(content, null, 2) ?? '');
}

function updateTool(message: ChatMessage, id: unknown, change: (tool: ToolCall) => ToolCall): ChatMessage {
  const tools = message.tools ?? [];
  if (!tools.some((tool) => tool.id === id)) return message;
  return { ...message, tools: tools.map((tool) => (tool.id === id ? change(tool) : tool)) };
}

/** Applies one event of the agent's stream to the message it fills. Unknown events change nothing. */
export function applyRunEvent(message: ChatMessage, event: unknown): RunEventOutcome {
  const outcome: RunEventOutcome = { message, text: '', online: false, unauthorized: false, ended: false };
  if (typeof event !== 'object' || event === null) return outcome;
  const fields = event as EventFields;
  switch (textOf(fields.type).toUpperCase()) {
    case 'TEXT_MESSAGE_CONTENT': {
      const text = deltaOf(fields);
      return { ...outcome, text, message: { ...message, content: message.content + text } };
    }
    case 'REASONING_START':
    case 'REASONING_MESSAGE_START':
      return { ...outcome, message: { ...message, thinking: true } };
    case 'REASONING_MESSAGE_CONTENT':
      return { ...outcome, message: { ...message, reasoning: (message.reasoning ?? '') + deltaOf(fields) } };
    case 'REASONING_END':
    case 'REASONING_MESSAGE_END':
      return { ...outcome, message: { ...message, thinking: false } };
    case 'TOOL_CALL_START': {
      const tool: ToolCall = {
        id: textOf(fields.toolCallId),
        name: textOf(fields.toolCallName) || UNNAMED_TOOL,
        args: '',
      };
      return { ...outcome, message: { ...message, tools: [...(message.tools ?? []), tool] } };
    }
    case 'TOOL_CALL_ARGS':
      return {
        ...outcome,
        message: updateTool(message, fields.toolCallId, (tool) => ({ ...tool, args: tool.args + textOf(fields.delta) })),
      };
    case 'TOOL_CALL_RESULT':
      return {
        ...outcome,
        message: updateTool(message, fields.toolCallId, (tool) => ({ ...tool, result: resultText(fields.content) })),
      };
    case 'RUN_STARTED':
      return { ...outcome, online: true };
    case 'RUN_ERROR':
      return {
        ...outcome,
        ended: true,
        unauthorized: fields.status === 401,
        message: {
          ...message,
          streaming: false,
          thinking: false,
          error: textOf(fields.message) || ArchitectTexts.streamBroken,
        },
      };
    case 'RUN_FINISHED':
      return { ...outcome, ended: true, message: { ...message, streaming: false } };
    default:
      return outcome;
  }
}

/**
 * Closes the message once the stream is over. A stream that stopped without the server saying the
 * run ended was cut: what arrived stays, marked as interrupted. An answer with nothing in it says so.
 */
export function finishRunMessage(message: ChatMessage, ended: boolean): ChatMessage {
  const closed: ChatMessage = { ...message, streaming: false, thinking: false };
  if (closed.error) return closed;
  if (closed.content === '' && (closed.tools ?? []).length === 0) return { ...closed, error: ArchitectTexts.noAnswer };
  if (!ended) return { ...closed, error: ArchitectTexts.streamBroken };
  return closed;
}
