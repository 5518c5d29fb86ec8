import { api } from '../../core/api/api';
import type { AgentRunRequest } from '../../core/api/areas/chat';
import { readEventStream } from '../../core/api/eventStreamReader';
import { ArchitectTexts, httpFailure } from './architectTexts';
import { newId } from './chatRecords';
import type { ChatMessage } from './chatRecords';
import { runEventOf } from './runEvents';

const UNAUTHORIZED_STATUS = 401;

export interface AgentRunInput {
  conversationId: string;
  /** The newest user message: the server holds the rest of the thread. */
  message: ChatMessage;
  guided: boolean;
  signal: AbortSignal;
}

/** What the page says of a refused run whose refusal has no words of its own. */
export const refusalText = (status: number) =>
  status === UNAUTHORIZED_STATUS ? ArchitectTexts.sessionExpired : httpFailure(status);

/**
 * Runs the agent on one message and hands every event of its answer to `onEvent`, in arrival
 * order, as the stream is read. A stream that breaks while it is read simply ends here (the caller
 * sees that no end event came); a refused run raises the API's error, and a request the user
 * aborted raises the abort.
 */
export async function runAgent(
  { conversationId, message, guided, signal }: AgentRunInput,
  onEvent: (event: unknown) => void,
): Promise<void> {
  const run: AgentRunRequest = {
    threadId: conversationId,
    runId: newId(),
    state: {},
    messages: [{ id: message.id, role: 'user', content: message.content }],
    tools: [],
    context: [],
    forwardedProps: {},
  };
  const stream = await api.startAgentRun(run, guided, signal);
  await readEventStream(stream, (event) => onEvent(runEventOf(event)), signal);
}
