import { beforeEach, describe, expect, it } from 'vitest';
import type { ChatMessage, ConversationSession } from './chatRecords';
import {
  displayOrder,
  readMessages,
  readSessions,
  startConversations,
  writeMessages,
  writeSessions,
} from './conversationStore';

const NOW = 1_700_000_000_000;
let ids = 0;
const makeId = () => `new-${(ids += 1)}`;

const user = (content: string, id = content): ChatMessage => ({ id, role: 'user', content });
const session = (id: string, extra: Partial<ConversationSession> = {}): ConversationSession => ({
  id,
  title: id,
  titleEdited: false,
  titled: false,
  updatedAt: 0,
  ...extra,
});
const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null') as unknown;

beforeEach(() => {
  localStorage.clear();
  ids = 0;
});

describe('stored messages', () => {
  it('keeps only the newest 80, without the flags of an open run', () => {
    const messages: ChatMessage[] = Array.from({ length: 85 }, (_, i) => user(`m${i}`));
    messages.push({ id: 'a', role: 'assistant', content: 'fim', streaming: true, thinking: true, tools: [] });
    writeMessages('c1', messages);
    const read = readMessages('c1');
    expect(read).toHaveLength(80);
    expect(read[0]!.content).toBe('m6');
    expect(read.at(-1)).toEqual({ id: 'a', role: 'assistant', content: 'fim', tools: [] });
  });

  it.each([
    ['text that is not JSON', '{oops'],
    ['an object in place of a list', '{"id":"x"}'],
    ['null', 'null'],
  ])('reads %s as an empty list', (_, value) => {
    localStorage.setItem('arquiteto_sessions_v1', value);
    localStorage.setItem('arquiteto_chat_v1:c1', value);
    expect(readSessions()).toEqual([]);
    expect(readMessages('c1')).toEqual([]);
  });

  it('drops entries that are not messages or conversations', () => {
    localStorage.setItem('arquiteto_chat_v1:c1', JSON.stringify([null, 7, { id: 'x', role: 'system', content: 'no' }, user('sim')]));
    localStorage.setItem('arquiteto_sessions_v1', JSON.stringify([{ title: 'sem id' }, session('ok')]));
    expect(readMessages('c1').map((message) => message.content)).toEqual(['sim']);
    expect(readSessions().map((entry) => entry.id)).toEqual(['ok']);
  });
});

describe('starting the page', () => {
  it('on a new device: the general conversation first, a new one after it, the general open', () => {
    const start = startConversations('u1', NOW, makeId);
    expect(start.sessions).toEqual([
      { id: 'geral:u1', title: 'Geral', titleEdited: true, titled: true, updatedAt: NOW },
      { id: 'new-1', title: 'Nova conversa', titleEdited: false, titled: false, updatedAt: NOW },
    ]);
    expect(start.activeId).toBe('geral:u1');
    expect(readSessions()).toEqual(start.sessions);
  });

  it('brings in the older single conversation once and removes its keys', () => {
    const longQuestion = 'Como organizo a semana de provas sem perder os prazos do estágio?';
    localStorage.setItem('arquiteto_thread_v1', 'old-thread');
    localStorage.setItem('arquiteto_chat_v1', JSON.stringify([{ id: 'a0', role: 'assistant', content: 'Oi' }, user(longQuestion)]));
    writeSessions([session('c1')]);

    const first = startConversations('u1', NOW, makeId);
    expect(first.sessions.map((entry) => entry.id)).toEqual(['geral:u1', 'old-thread', 'c1']);
    expect(first.sessions[1]).toMatchObject({ title: longQuestion.slice(0, 40), titleEdited: false, titled: false });
    expect(readMessages('old-thread').map((message) => message.content)).toEqual(['Oi', longQuestion]);
    expect(localStorage.getItem('arquiteto_chat_v1')).toBeNull();
    expect(localStorage.getItem('arquiteto_thread_v1')).toBeNull();

    const again = startConversations('u1', NOW + 1, makeId);
    expect(again.sessions.map((entry) => entry.id)).toEqual(['geral:u1', 'old-thread', 'c1']);
  });

  it('titles an older conversation without a user message "Conversa anterior"', () => {
    localStorage.setItem('arquiteto_thread_v1', 'old');
    const start = startConversations(null, NOW, makeId);
    expect(start.sessions.find((entry) => entry.id === 'old')?.title).toBe('Conversa anterior');
  });

  it('moves the unscoped general conversation to the account, messages and all', () => {
    writeSessions([session('c1'), session('geral', { title: 'x', updatedAt: 5 })]);
    writeMessages('geral', [user('diretriz')]);
    const start = startConversations('u1', NOW, makeId);
    expect(start.sessions[0]).toMatchObject({ id: 'geral:u1', title: 'Geral', titleEdited: true, updatedAt: 5 });
    expect(start.sessions.some((entry) => entry.id === 'geral')).toBe(false);
    expect(readMessages('geral:u1').map((message) => message.content)).toEqual(['diretriz']);
    expect(localStorage.getItem('arquiteto_chat_v1:geral')).toBeNull();
  });

  it('does not overwrite messages the account already holds under its general id', () => {
    writeSessions([session('geral')]);
    writeMessages('geral', [user('antiga')]);
    writeMessages('geral:u1', [user('atual')]);
    startConversations('u1', NOW, makeId);
    expect(readMessages('geral:u1').map((message) => message.content)).toEqual(['atual']);
    expect(localStorage.getItem('arquiteto_chat_v1:geral')).toBeNull();
  });

  it('leaves "geral" as it is when nobody is known', () => {
    writeSessions([session('c1'), session('geral')]);
    const start = startConversations(null, NOW, makeId);
    expect(start.sessions.map((entry) => entry.id)).toEqual(['geral', 'c1']);
  });

  it('opens the stored active conversation with its messages, else the general one', () => {
    writeSessions([session('geral:u1'), session('c1')]);
    writeMessages('c1', [user('olá')]);
    localStorage.setItem('arquiteto_active_v1', 'c1');
    expect(startConversations('u1', NOW, makeId)).toMatchObject({ activeId: 'c1', messages: [{ content: 'olá' }] });
    localStorage.setItem('arquiteto_active_v1', 'gone');
    expect(startConversations('u1', NOW, makeId).activeId).toBe('geral:u1');
  });

  it('keeps a list that cannot be written, without failing', () => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = () => {
      throw new Error('QuotaExceededError');
    };
    try {
      expect(startConversations('u1', NOW, makeId).sessions).toHaveLength(2);
    } finally {
      Storage.prototype.setItem = setItem;
    }
  });
});

describe('display order', () => {
  it('puts the general conversation first, then the most recently used', () => {
    const ordered = displayOrder([session('a', { updatedAt: 1 }), session('b', { updatedAt: 3 }), session('geral:u1'), session('c', { updatedAt: 2 })], 'u1');
    expect(ordered.map((entry) => entry.id)).toEqual(['geral:u1', 'b', 'c', 'a']);
  });
});
