/** A request handed to the assistant page. */
export interface AssistantRequest {
  id: string;
  title: string;
  message: string;
}

const TITLE_FROM_MESSAGE_CHARS = 60;

function requestId(): string {
  return typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function'
    ? crypto.randomUUID()
    : `cmd-${Date.now()}`;
}

/** The request for a message, or null when it holds only spaces; a missing title comes from the message. */
export function assistantRequest(title: string, message: string): AssistantRequest | null {
  const text = message.trim();
  if (text === '') return null;
  return { id: requestId(), title: title || text.slice(0, TITLE_FROM_MESSAGE_CHARS), message: text };
}
