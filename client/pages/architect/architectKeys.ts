/** Storage: the conversation list as JSON (`ConversationSession[]`), newest created first. */
export const SESSIONS_KEY = 'arquiteto_sessions_v1';
/** Storage: the active conversation's id, as plain text. */
export const ACTIVE_KEY = 'arquiteto_active_v1';
/** Storage: a conversation's last messages as JSON, under this prefix, ":" and the conversation id. */
export const CHAT_KEY_PREFIX = 'arquiteto_chat_v1:';
/** Storage: the single conversation of older versions: its messages as JSON… */
export const LEGACY_CHAT_KEY = 'arquiteto_chat_v1';
/** …and its id as plain text. Both are read once and removed. */
export const LEGACY_THREAD_KEY = 'arquiteto_thread_v1';
/** Storage: "0" silences the assistant's voice; anything else leaves it on. */
export const VOICE_KEY = 'arquiteto_voice_v1';
/** Storage: the speech rate as a plain decimal number. */
export const VOICE_RATE_KEY = 'arquiteto_voice_rate_v1';

export const chatKey = (conversationId: string) => `${CHAT_KEY_PREFIX}${conversationId}`;

/** Prefixes of the keys above that hold one account's conversations, in every version they had. */
export const ARCHITECT_ACCOUNT_DATA_PREFIXES = ['arquiteto_sessions', 'arquiteto_chat', 'arquiteto_active', 'arquiteto_thread'] as const;
