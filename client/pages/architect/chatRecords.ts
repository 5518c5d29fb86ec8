/** One entry of the conversation list kept on the device. */
export interface ConversationSession {
  id: string;
  title: string;
  /** Set by the user or by whoever opened it: never replaced by an automatic title. */
  titleEdited: boolean;
  /** An automatic title was obtained or attempted. */
  titled: boolean;
  /** Epoch ms of the last send. */
  updatedAt: number;
  /** A guided conversation ("Modo Orientador"). */
  mestre?: boolean;
}

/** One tool call the agent made during a run. */
export interface ToolCall {
  id: string;
  name: string;
  /** The argument text as it streamed in. */
  args: string;
  /** Absent until the result arrives. */
  result?: string;
}

export type ChatRole = 'user' | 'assistant';

export interface ChatMessage {
  id: string;
  role: ChatRole;
  content: string;
  tools?: ToolCall[];
  /** True while the run that fills it is open; never stored. */
  streaming?: boolean;
  /** True between a reasoning start and end; never stored. */
  thinking?: boolean;
  reasoning?: string;
  error?: string;
}

/** A random id: a UUID where the web view has one. */
export function newId(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  return `${Date.now()}-${Math.random().toString(36).slice(2)}`;
}
