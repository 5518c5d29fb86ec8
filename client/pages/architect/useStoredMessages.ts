import { useEffect, useRef } from 'react';
import type { ChatMessage } from './chatRecords';
import { writeMessages } from './conversationStore';

/** While an answer streams, the device copy trails the screen by at most this long. */
export const STREAMING_STORE_INTERVAL_MS = 200;

interface Shown {
  conversationId: string;
  messages: readonly ChatMessage[];
}

/**
 * Stores the open conversation's messages whenever they change. A message that is still
 * streaming changes with every piece of the answer, so meanwhile the copy is written at most once
 * per interval, always with the latest messages; every other change, the end of the run
 * included, is written at once. Nothing is lost on leaving: a pending copy is written when the
 * conversation changes or the page goes.
 */
export function useStoredMessages(conversationId: string, messages: readonly ChatMessage[]): void {
  const pending = useRef<Shown | null>(null);
  const timer = useRef<number | null>(null);

  const writePending = useRef(() => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
    const shown = pending.current;
    pending.current = null;
    if (shown) writeMessages(shown.conversationId, shown.messages);
  });

  useEffect(() => {
    const write = writePending.current;
    if (pending.current && pending.current.conversationId !== conversationId) write();
    pending.current = { conversationId, messages };
    if (messages.at(-1)?.streaming !== true) write();
    else timer.current ??= window.setTimeout(write, STREAMING_STORE_INTERVAL_MS);
  }, [conversationId, messages]);

  useEffect(() => writePending.current, []);
}
