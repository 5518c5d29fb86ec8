import { AppStorage } from '../../core/storage/appStorage';
import { ACTIVE_KEY, LEGACY_CHAT_KEY, LEGACY_THREAD_KEY, SESSIONS_KEY, chatKey } from './architectKeys';
import { ArchitectTexts } from './architectTexts';
import type { ChatMessage, ConversationSession } from './chatRecords';

/** Only the newest messages of a conversation stay on the device; the server keeps the thread. */
export const STORED_MESSAGES = 80;
const LEGACY_TITLE_CHARS = 40;
const GENERAL_ID = 'geral';

/** The permanent conversation's id: scoped to the user when one is known. */
export function generalId(userId: string | null): string {
  return userId ? `${GENERAL_ID}:${userId}` : GENERAL_ID;
}

export function isGeneralId(id: string, userId: string | null): boolean {
  return id === GENERAL_ID || (userId !== null && id === generalId(userId));
}

function readJsonList(key: string): unknown[] {
  try {
    const parsed: unknown = JSON.parse(AppStorage.getItem(key) ?? '[]');
    return Array.isArray(parsed) ? parsed : [];
  } catch {
    return [];
  }
}

function write(key: string, value: string): void {
  try {
    AppStorage.setItem(key, value);
  } catch {
    // A full or refused storage only loses the device copy; the server keeps the thread.
  }
}

function remove(key: string): void {
  try {
    AppStorage.removeItem(key);
  } catch {
    // Nothing to keep consistent: a key that stays is read again next time.
  }
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;

function sessionOf(value: unknown): ConversationSession | null {
  if (!isRecord(value) || typeof value.id !== 'string' || value.id === '') return null;
  return {
    id: value.id,
    title: typeof value.title === 'string' ? value.title : '',
    titleEdited: value.titleEdited === true,
    titled: value.titled === true,
    updatedAt: typeof value.updatedAt === 'number' ? value.updatedAt : 0,
    ...(value.mestre === true ? { mestre: true } : {}),
  };
}

function messageOf(value: unknown): ChatMessage | null {
  if (!isRecord(value) || typeof value.id !== 'string' || (value.role !== 'user' && value.role !== 'assistant')) return null;
  return {
    id: value.id,
    role: value.role,
    content: typeof value.content === 'string' ? value.content : '',
    ...(Array.isArray(value.tools) ? { tools: value.tools as ChatMessage['tools'] } : {}),
    ...(typeof value.reasoning === 'string' ? { reasoning: value.reasoning } : {}),
    ...(typeof value.error === 'string' ? { error: value.error } : {}),
  };
}

const present = <T,>(value: T | null): value is T => value !== null;

export function readSessions(): ConversationSession[] {
  return readJsonList(SESSIONS_KEY).map(sessionOf).filter(present);
}

export function writeSessions(sessions: readonly ConversationSession[]): void {
  write(SESSIONS_KEY, JSON.stringify(sessions));
}

export function readMessages(conversationId: string): ChatMessage[] {
  return readJsonList(chatKey(conversationId)).map(messageOf).filter(present);
}

/** Keeps the newest messages, without the flags that only mean something while a run is open. */
export function writeMessages(conversationId: string, messages: readonly ChatMessage[]): void {
  const kept = messages.slice(-STORED_MESSAGES).map(({ streaming: _streaming, thinking: _thinking, ...stored }) => stored);
  write(chatKey(conversationId), JSON.stringify(kept));
}

export function removeMessages(conversationId: string): void {
  remove(chatKey(conversationId));
}

export function writeActiveId(conversationId: string): void {
  write(ACTIVE_KEY, conversationId);
}

export function newConversation(id: string, now: number, title: string = ArchitectTexts.newConversation): ConversationSession {
  return { id, title, titleEdited: false, titled: false, updatedAt: now };
}

/** The single conversation of older versions becomes the first entry of the list; its keys go. */
function migrateLegacy(sessions: ConversationSession[], now: number): ConversationSession[] {
  const legacyId = AppStorage.getItem(LEGACY_THREAD_KEY);
  if (!legacyId || sessions.some((session) => session.id === legacyId)) return sessions;
  const messages = readJsonList(LEGACY_CHAT_KEY).map(messageOf).filter(present);
  const firstUser = messages.find((message) => message.role === 'user')?.content;
  const title = (firstUser || ArchitectTexts.legacyTitle).slice(0, LEGACY_TITLE_CHARS);
  writeMessages(legacyId, messages);
  remove(LEGACY_CHAT_KEY);
  remove(LEGACY_THREAD_KEY);
  return [newConversation(legacyId, now, title), ...sessions];
}

/** An unscoped "geral" takes the user's id; its messages move unless the scoped key already holds some. */
function scopeGeneral(sessions: ConversationSession[], userId: string | null): ConversationSession[] {
  const scoped = generalId(userId);
  if (scoped === GENERAL_ID || sessions.some((session) => session.id === scoped)) return sessions;
  if (!sessions.some((session) => session.id === GENERAL_ID)) return sessions;
  if (readMessages(scoped).length === 0) writeMessages(scoped, readMessages(GENERAL_ID));
  removeMessages(GENERAL_ID);
  return sessions.map((session) => (session.id === GENERAL_ID ? { ...session, id: scoped } : session));
}

/** The general conversation first, titled "Geral"; created when missing. */
function generalFirst(sessions: ConversationSession[], userId: string | null, now: number): ConversationSession[] {
  const id = generalId(userId);
  const existing = sessions.find((session) => session.id === id);
  const general: ConversationSession = existing
    ? { ...existing, title: ArchitectTexts.generalTitle, titleEdited: true }
    : { id, title: ArchitectTexts.generalTitle, titleEdited: true, titled: true, updatedAt: now };
  return [general, ...sessions.filter((session) => session.id !== id)];
}

export interface StartingConversations {
  sessions: ConversationSession[];
  activeId: string;
  messages: ChatMessage[];
}

/**
 * What a page instance starts with: the stored list, with the older single conversation brought
 * in once, never empty, the general conversation first; the stored active one, else the general.
 */
export function startConversations(userId: string | null, now: number, makeId: () => string): StartingConversations {
  let sessions = migrateLegacy(readSessions(), now);
  if (sessions.length === 0) sessions = [newConversation(makeId(), now)];
  sessions = generalFirst(scopeGeneral(sessions, userId), userId, now);
  writeSessions(sessions);
  const storedActive = AppStorage.getItem(ACTIVE_KEY);
  const activeId = sessions.some((session) => session.id === storedActive) ? storedActive! : sessions[0]!.id;
  return { sessions, activeId, messages: readMessages(activeId) };
}

/** The order the list is shown in: the general conversation, then the most recently used. */
export function displayOrder(sessions: readonly ConversationSession[], userId: string | null): ConversationSession[] {
  return [...sessions].sort((a, b) => {
    const generalA = isGeneralId(a.id, userId);
    if (generalA !== isGeneralId(b.id, userId)) return generalA ? -1 : 1;
    return b.updatedAt - a.updatedAt;
  });
}
