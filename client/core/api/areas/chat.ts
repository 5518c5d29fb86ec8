import { apiRequest, jsonRequest } from '../apiRequest';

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

/** The assistant's plain calls; its agent run and its speech are streamed and sent directly by the page. */
export const chatApi = {
  chatStatus: () => apiRequest<ChatStatus>('/chat/status'),
  chatTitle: (userText: string, assistantText: string) =>
    apiRequest<ChatTitle>('/chat/title', jsonRequest('POST', { user_text: userText, assistant_text: assistantText })),
  ttsStatus: () => apiRequest<SpeechStatus>('/chat/tts/status'),
  /** The university learning environment's session, which the assistant's study tools use. */
  brightspaceStatus: () => apiRequest<BrightspaceStatus>('/brightspace/status'),
  brightspaceConnect: (cookie: string) =>
    apiRequest<BrightspaceConnected>('/brightspace/session', jsonRequest('POST', { cookie })),
  brightspaceDisconnect: () => apiRequest<unknown>('/brightspace/session', jsonRequest('DELETE')),
};
