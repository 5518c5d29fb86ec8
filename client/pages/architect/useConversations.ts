import { useCallback, useEffect, useState } from 'react';
import type { SetStateAction } from 'react';
import { sessionUserId } from '../../core/session/session';
import { newId } from './chatRecords';
import type { ChatMessage, ConversationSession } from './chatRecords';
import {
  isGeneralId,
  newConversation,
  readMessages,
  removeMessages,
  startConversations,
  writeActiveId,
  writeSessions,
} from './conversationStore';
import { useStoredMessages } from './useStoredMessages';

const TITLE_CHARS = 60;

/** The open conversation and what is shown of it; kept as one value so the two never disagree. */
interface OpenConversation {
  activeId: string;
  messages: ChatMessage[];
}

export interface Conversations {
  userId: string | null;
  sessions: ConversationSession[];
  activeId: string;
  active: ConversationSession | undefined;
  messages: ChatMessage[];
  setMessages(update: SetStateAction<ChatMessage[]>): void;
  /** Puts a conversation first in the list and opens it with no messages. */
  open(session: ConversationSession): void;
  /** Opens a listed conversation with its stored messages. */
  select(id: string): void;
  rename(id: string, title: string): void;
  /** Removes a conversation and its messages; answers false for the general one, which stays. */
  remove(id: string): boolean;
  updateSession(id: string, change: (session: ConversationSession) => ConversationSession): void;
}

/**
 * The conversations this page instance shows, read from the device when it starts. Every change
 * of the list is stored, and so is every change of the open conversation's messages (the newest
 * of them; while an answer streams, a few times a second) and of which conversation is open.
 */
export function useConversations(): Conversations {
  const [userId] = useState(sessionUserId);
  const [start] = useState(() => startConversations(userId, Date.now(), newId));
  const [sessions, setSessions] = useState(start.sessions);
  const [conversation, setConversation] = useState<OpenConversation>(start);

  useEffect(() => writeSessions(sessions), [sessions]);
  useEffect(() => writeActiveId(conversation.activeId), [conversation.activeId]);
  useStoredMessages(conversation.activeId, conversation.messages);

  const setMessages = useCallback((update: SetStateAction<ChatMessage[]>) => {
    setConversation((current) => ({
      ...current,
      messages: typeof update === 'function' ? update(current.messages) : update,
    }));
  }, []);
  const open = useCallback((session: ConversationSession) => {
    setSessions((list) => [session, ...list.filter((entry) => entry.id !== session.id)]);
    setConversation({ activeId: session.id, messages: [] });
  }, []);
  const select = useCallback((id: string) => setConversation({ activeId: id, messages: readMessages(id) }), []);
  const updateSession = useCallback((id: string, change: (session: ConversationSession) => ConversationSession) => {
    setSessions((list) => list.map((session) => (session.id === id ? change(session) : session)));
  }, []);
  const rename = useCallback(
    (id: string, title: string) =>
      updateSession(id, (session) => ({ ...session, title: title.slice(0, TITLE_CHARS), titleEdited: true })),
    [updateSession],
  );
  const remove = useCallback(
    (id: string) => {
      if (isGeneralId(id, userId)) return false;
      removeMessages(id);
      const remaining = sessions.filter((session) => session.id !== id);
      const list = remaining.length > 0 ? remaining : [newConversation(newId(), Date.now())];
      setSessions(list);
      if (conversation.activeId === id) select(list[0]!.id);
      return true;
    },
    [userId, sessions, conversation.activeId, select],
  );

  return {
    userId,
    sessions,
    activeId: conversation.activeId,
    active: sessions.find((session) => session.id === conversation.activeId),
    messages: conversation.messages,
    setMessages,
    open,
    select,
    rename,
    remove,
    updateSession,
  };
}
