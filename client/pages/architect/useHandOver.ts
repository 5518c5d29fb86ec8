import { useEffect, useRef, useState } from 'react';
import { readStoredSession } from '../../core/focus/sessionStore';
import type { AssistantRequest } from './assistantRequest';
import { newId } from './chatRecords';
import { takeGuidedStart } from './guidedKickoff';
import type { AgentRunControls } from './useAgentRun';
import type { Conversations } from './useConversations';

const GUIDED_DELAY_MS = 80;

/** A message waiting to be sent once its new conversation is the open one. */
interface PendingSend {
  conversationId: string;
  message: string;
  delayMs: number;
}

/**
 * What other places hand the assistant: a request from the stage (once per request id) and the
 * guided kick-off of a focus session (once per page instance). Each opens a new conversation and
 * sends its message there. One that arrives while a run is open waits for the run to end, so that
 * neither the running answer nor the handed message is lost.
 */
export function useHandOver(
  conversations: Conversations,
  agent: AgentRunControls,
  request: AssistantRequest | null,
  onRequestConsumed: () => void,
): void {
  const [pending, setPending] = useState<PendingSend | null>(null);
  const handledRequest = useRef<string | null>(null);
  const kickoffTaken = useRef(false);
  const { open, activeId } = conversations;
  const busy = agent.running || pending !== null;

  useEffect(() => {
    if (kickoffTaken.current) return;
    kickoffTaken.current = true;
    const guided = takeGuidedStart(readStoredSession());
    if (guided === null) return;
    const id = newId();
    open({ id, title: guided.title, titleEdited: true, titled: true, mestre: true, updatedAt: Date.now() });
    setPending({ conversationId: id, message: guided.message, delayMs: GUIDED_DELAY_MS });
  }, [open]);

  useEffect(() => {
    if (!request || request.id === handledRequest.current || busy) return;
    handledRequest.current = request.id;
    const id = newId();
    open({ id, title: request.title, titleEdited: true, titled: true, updatedAt: Date.now() });
    setPending({ conversationId: id, message: request.message, delayMs: 0 });
    onRequestConsumed();
  }, [request, busy, open, onRequestConsumed]);

  const { run } = agent;
  useEffect(() => {
    if (pending === null || activeId !== pending.conversationId) return;
    const timer = window.setTimeout(() => {
      setPending(null);
      void run([{ id: newId(), role: 'user', content: pending.message }]);
    }, pending.delayMs);
    return () => window.clearTimeout(timer);
  }, [pending, activeId, run]);
}
