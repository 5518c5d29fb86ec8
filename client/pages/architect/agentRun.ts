import { apiBaseUrl } from '../../core/config/api';
import { sendUnauthorized } from '../../core/events';
import { sessionToken } from '../../core/session/session';
import { ArchitectTexts, httpFailure } from './architectTexts';
import { newId } from './chatRecords';
import type { ChatMessage } from './chatRecords';
import { eventsInBlocks, takeEventBlocks } from './runEvents';

const RUN_PATH = '/chat/agui';
const GUIDED_QUERY = '?mestre=1';

/** A run that could not be made or read; its message is what the page shows. */
export class RunFailure extends Error {
  constructor(
    message: string,
    readonly status?: number,
  ) {
    super(message);
  }
}

export interface AgentRunInput {
  conversationId: string;
  /** The newest user message: the server holds the rest of the thread. */
  message: ChatMessage;
  guided: boolean;
  signal: AbortSignal;
}

/** The headers of the page's direct requests: JSON and the session's bearer token. */
export function directHeaders(): Record<string, string> {
  return { 'Content-Type': 'application/json', Authorization: `Bearer ${sessionToken() ?? ''}` };
}

function failureText(detail: unknown, status: number): string {
  if (typeof detail === 'string' && detail !== '') return detail;
  const message = (detail as { message?: unknown } | null | undefined)?.message;
  if (typeof message === 'string' && message !== '') return message;
  return httpFailure(status);
}

async function refusal(response: Response): Promise<RunFailure> {
  let detail: unknown;
  try {
    detail = ((await response.json()) as { detail?: unknown } | null)?.detail;
  } catch {
    detail = undefined;
  }
  return new RunFailure(failureText(detail, response.status), response.status);
}

async function openRun({ conversationId, message, guided, signal }: AgentRunInput): Promise<ReadableStream<Uint8Array>> {
  const body = {
    threadId: conversationId,
    runId: newId(),
    state: {},
    messages: [{ id: message.id, role: 'user', content: message.content }],
    tools: [],
    context: [],
    forwardedProps: {},
  };
  const response = await fetch(`${apiBaseUrl()}${RUN_PATH}${guided ? GUIDED_QUERY : ''}`, {
    method: 'POST',
    headers: directHeaders(),
    body: JSON.stringify(body),
    signal,
  });
  if (response.status === 401) {
    sendUnauthorized();
    throw new RunFailure(ArchitectTexts.sessionExpired, 401);
  }
  if (!response.ok || !response.body) throw await refusal(response);
  return response.body;
}

/**
 * Runs the agent on one message and hands every event of its answer to `onEvent`, in arrival
 * order, as the stream is read. A stream that breaks while it is read simply ends here (the caller
 * sees that no end event came); a request the user aborted raises the abort.
 */
export async function runAgent(input: AgentRunInput, onEvent: (event: unknown) => void): Promise<void> {
  const reader = (await openRun(input)).getReader();
  const decoder = new TextDecoder();
  let buffer = '';
  for (;;) {
    let chunk: ReadableStreamReadResult<Uint8Array>;
    try {
      chunk = await reader.read();
    } catch (error) {
      if (input.signal.aborted) throw error;
      return;
    }
    if (chunk.done) break;
    const taken = takeEventBlocks(buffer + decoder.decode(chunk.value, { stream: true }));
    buffer = taken.rest;
    taken.events.forEach(onEvent);
  }
  eventsInBlocks(buffer + decoder.decode()).forEach(onEvent);
}
