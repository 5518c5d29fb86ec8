import { apiRequest, apiStream, jsonRequest } from '../apiRequest';

export interface ChatStatus {
  online?: boolean;
}

export interface ChatTitle {
  title?: string;
}

export interface SpeechStatus {
  enabled?: boolean;
}

export interface BrightspaceStatus {
  configured?: boolean;
  valid?: boolean;
  user?: string | null;
}

export interface BrightspaceConnected {
  user?: string | null;
  unique_name?: string | null;
}

/** One run of the agent on the newest user message, in the agent protocol's request shape. */
export interface AgentRunRequest {
  threadId: string;
  runId: string;
  state: Record<string, never>;
  messages: { id: string; role: 'user'; content: string }[];
  tools: never[];
  context: never[];
  forwardedProps: Record<string, never>;
}

const AGENT_RUN_PATH = '/chat/agui';
const GUIDED_RUN_QUERY = '?mestre=1';
const SPEECH_PATH = '/chat/tts';

export const chatApi = {
  chatStatus: () => apiRequest<ChatStatus>('/chat/status'),
  chatTitle: (userText: string, assistantText: string) =>
    apiRequest<ChatTitle>('/chat/title', jsonRequest('POST', { user_text: userText, assistant_text: assistantText })),
  /**
   * Opens a run of the agent; its answer is the server-sent event stream of the run's events.
   * A guided run is the agent leading a first planning conversation.
   */
  startAgentRun: (run: AgentRunRequest, guided: boolean, signal: AbortSignal) =>
    apiStream(`${AGENT_RUN_PATH}${guided ? GUIDED_RUN_QUERY : ''}`, { ...jsonRequest('POST', run), signal }),
  ttsStatus: () => apiRequest<SpeechStatus>(`${SPEECH_PATH}/status`),
  /** The spoken audio of a text, from the server's speech synthesis. */
  speechAudio: (text: string) => apiRequest<Blob>(SPEECH_PATH, { ...jsonRequest('POST', { text }), responseType: 'blob' }),
  /** The university learning environment's session, which the assistant's study tools use. */
  brightspaceStatus: () => apiRequest<BrightspaceStatus>('/brightspace/status'),
  brightspaceConnect: (cookie: string) =>
    apiRequest<BrightspaceConnected>('/brightspace/session', jsonRequest('POST', { cookie })),
  brightspaceDisconnect: () => apiRequest<unknown>('/brightspace/session', jsonRequest('DELETE')),
};
