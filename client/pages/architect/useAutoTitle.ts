import { useCallback, useRef } from 'react';
import { api } from '../../core/api/api';
import type { Conversations } from './useConversations';

const TITLE_CHARS = 60;

/**
 * Asks the server once for a title for a conversation that has none of its own, after its first
 * answer with text. A failure is not retried; a title the user set meanwhile is kept.
 */
export function useAutoTitle(conversations: Conversations): (userText: string, answerText: string) => void {
  const latest = useRef(conversations);
  latest.current = conversations;
  return useCallback((userText: string, answerText: string) => {
    const { active, updateSession } = latest.current;
    if (!active || active.titleEdited || active.titled || answerText === '') return;
    const id = active.id;
    api.chatTitle(userText, answerText).then(
      (answer) => {
        const title = typeof answer?.title === 'string' ? answer.title.trim().slice(0, TITLE_CHARS) : '';
        updateSession(id, (session) =>
          session.titleEdited || title === '' ? { ...session, titled: true } : { ...session, title, titled: true },
        );
      },
      () => updateSession(id, (session) => ({ ...session, titled: true })),
    );
  }, []);
}
