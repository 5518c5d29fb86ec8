import { startTransition, useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import { sendUnauthorized } from '../../core/events';
import { refusalText, runAgent } from './agentRun';
import { ArchitectTexts } from './architectTexts';
import { newId } from './chatRecords';
import type { ChatMessage } from './chatRecords';
import { applyRunEvent, finishRunMessage } from './runEvents';
import type { Conversations } from './useConversations';

export interface FinishedRun {
  message: ChatMessage;
  /** All the answer text the run streamed. */
  text: string;
}

export interface AgentRunControls {
  /** A run is open: sending, retrying and changing conversations wait for it. */
  running: boolean;
  /** Runs the agent on `messages`, whose last entry is the new user message. */
  run(messages: ChatMessage[]): Promise<void>;
  send(text: string): void;
  /** Runs again from the last user message, dropping what came after it. */
  retry(): void;
  stop(): void;
}

const isAbort = (error: unknown) => error instanceof DOMException && error.name === 'AbortError';

/**
 * One agent run at a time for the open conversation: the answer is a new assistant message that
 * the stream's events fill as they arrive. `onOnline` hears that the agent answered; `onFinished`
 * gets the closed message and its text (for the automatic title and speech).
 */
export function useAgentRun(
  conversations: Conversations,
  onOnline: () => void,
  onFinished: (run: FinishedRun, userText: string) => void,
): AgentRunControls {
  const [running, setRunning] = useState(false);
  const open = useRef(false);
  const abort = useRef<AbortController | null>(null);
  const { activeId, active, messages, setMessages, updateSession } = conversations;

  const run = useCallback(
    async (list: ChatMessage[]) => {
      const userMessage = list.at(-1);
      if (open.current || !userMessage) return;
      open.current = true;
      setRunning(true);
      const controller = new AbortController();
      abort.current = controller;
      let answer: ChatMessage = { id: newId(), role: 'assistant', content: '', tools: [], streaming: true };
      let text = '';
      let ended = false;
      let frame: number | null = null;
      const draw = () => setMessages((current) => [...current.slice(0, -1), answer]);
      const showNow = () => {
        if (frame !== null) cancelAnimationFrame(frame);
        frame = null;
        draw();
      };
      // An answer arrives in many small events: what they added is drawn once per frame, as work
      // React may split and put off, so that a large piece (a long task list) never holds a frame.
      const show = () => {
        frame ??= requestAnimationFrame(() => {
          frame = null;
          startTransition(draw);
        });
      };
      setMessages([...list, answer]);
      updateSession(activeId, (session) => ({ ...session, updatedAt: Date.now() }));
      try {
        await runAgent(
          { conversationId: activeId, message: userMessage, guided: active?.mestre === true, signal: controller.signal },
          (event) => {
            const outcome = applyRunEvent(answer, event);
            answer = outcome.message;
            text += outcome.text;
            ended ||= outcome.ended;
            if (outcome.online) onOnline();
            if (outcome.unauthorized) sendUnauthorized();
            show();
          },
        );
        answer = finishRunMessage(answer, ended);
        showNow();
        onFinished({ message: answer, text }, userMessage.content);
      } catch (error) {
        answer = {
          ...answer,
          streaming: false,
          thinking: false,
          error: isAbort(error) ? ArchitectTexts.interrupted : errorText(error, refusalText),
        };
        showNow();
      } finally {
        open.current = false;
        abort.current = null;
        setRunning(false);
      }
    },
    [activeId, active?.mestre, setMessages, updateSession, onOnline, onFinished],
  );

  const send = useCallback(
    (raw: string) => {
      const content = raw.trim();
      if (content === '' || open.current) return;
      void run([...messages, { id: newId(), role: 'user', content }]);
    },
    [messages, run],
  );

  const retry = useCallback(() => {
    const lastUser = messages.findLastIndex((message) => message.role === 'user');
    if (lastUser < 0) return;
    void run(messages.slice(0, lastUser + 1));
  }, [messages, run]);

  const stop = useCallback(() => abort.current?.abort(), []);

  return { running, run, send, retry, stop };
}
