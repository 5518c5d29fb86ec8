import { describe, expect, it } from 'vitest';
import type { ConversationSession } from './chatRecords';
import { tabConversations, updatedText } from './conversationRules';

const session = (id: string): ConversationSession => ({ id, title: id, titleEdited: false, titled: false, updatedAt: 0 });
const ordered = ['geral:u1', 'a', 'b', 'c', 'd', 'e', 'f'].map(session);
const isGeneral = (id: string) => id.startsWith('geral');
const tabs = (activeId: string, list = ordered) => tabConversations(list, activeId, isGeneral).map((entry) => entry.id);

describe('drawer tabs', () => {
  it.each([
    ['an active one among the first four', 'b', ['a', 'b', 'c', 'd']],
    ['an active one further down comes first', 'f', ['f', 'a', 'b', 'c']],
    ['the general one when it is open', 'geral:u1', ['geral:u1', 'a', 'b', 'c']],
    ['an unknown active id', 'gone', ['a', 'b', 'c', 'd']],
  ])('%s', (_, activeId, expected) => {
    expect(tabs(activeId)).toEqual(expected);
  });

  it('with few conversations shows them all', () => {
    expect(tabs('a', ordered.slice(0, 3))).toEqual(['a', 'b']);
  });
});

describe('when a conversation was used', () => {
  const now = new Date(2026, 11, 13, 15, 0).getTime();
  it('shows the time today and the day before', () => {
    expect(updatedText(new Date(2026, 11, 13, 9, 5).getTime(), now)).toBe('09:05');
    expect(updatedText(new Date(2026, 11, 12, 23, 59).getTime(), now)).toBe('12/12');
    expect(updatedText(new Date(2025, 11, 13, 9, 5).getTime(), now)).toBe('13/12');
  });
});
