import { ArchitectTexts } from './architectTexts';
import type { ConversationSession } from './chatRecords';

const TAB_COUNT = 4;
const two = (value: number) => String(value).padStart(2, '0');

/** When a conversation was last used: hours:minutes today, else day/month. */
export function updatedText(updatedAt: number, now: number): string {
  const at = new Date(updatedAt);
  const today = new Date(now);
  const sameDay =
    at.getFullYear() === today.getFullYear() && at.getMonth() === today.getMonth() && at.getDate() === today.getDate();
  return sameDay ? `${two(at.getHours())}:${two(at.getMinutes())}` : `${two(at.getDate())}/${two(at.getMonth() + 1)}`;
}

/** The list row's second line, with the guided mark in front. */
export function rowDetail(session: ConversationSession, now: number): string {
  return `${session.mestre ? ArchitectTexts.guidedPrefix : ''}${updatedText(session.updatedAt, now)}`;
}

/** The name a conversation is shown by. */
export function conversationName(session: ConversationSession, general: boolean): string {
  if (general) return ArchitectTexts.generalTitle;
  return session.title || ArchitectTexts.newConversation;
}

/**
 * The drawer's tabs: the first four ordinary conversations in display order, always with the
 * active one (the general one too), which comes first when it is not among them.
 */
export function tabConversations(
  ordered: readonly ConversationSession[],
  activeId: string,
  isGeneral: (id: string) => boolean,
): ConversationSession[] {
  const ordinary = ordered.filter((session) => !isGeneral(session.id));
  const first = ordinary.slice(0, TAB_COUNT);
  const active = ordered.find((session) => session.id === activeId);
  if (!active || first.includes(active)) return first;
  return [active, ...ordinary.slice(0, TAB_COUNT - 1)];
}
