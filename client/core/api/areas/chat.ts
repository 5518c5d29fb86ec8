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

/** The assistant's plain calls; its agent run and its speech are streamed and sent directly by the page. */
export const chatApi = {
  chatStatus: () => apiRequest<ChatStatus>('/chat/status'),
  chatTitle: (userText: string, assistantText: string) =>
    apiRequest<ChatTitle>('/chat/title', jsonRequest('POST', { user_text: userText, assistant_text: assistantText })),
  ttsStatus: () => apiRequest<SpeechStatus>('/chat/tts/status'),
};
