import { renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ChatMessage } from './chatRecords';
import { readMessages } from './conversationStore';
import { STREAMING_STORE_INTERVAL_MS, useStoredMessages } from './useStoredMessages';

const question: ChatMessage = { id: 'q', role: 'user', content: 'Resumo do board' };
const answer = (content: string, streaming: boolean): ChatMessage => ({ id: 'a', role: 'assistant', content, tools: [], streaming });
const storedContents = (id: string) => readMessages(id).map((message) => message.content);

function mount(conversationId: string, messages: ChatMessage[]) {
  return renderHook(({ id, list }) => useStoredMessages(id, list), { initialProps: { id: conversationId, list: messages } });
}

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => vi.useRealTimers());

describe('the device copy of the open conversation', () => {
  it('is written at once for a change with nothing streaming', () => {
    const { rerender } = mount('c1', [question]);
    expect(storedContents('c1')).toEqual(['Resumo do board']);
    rerender({ id: 'c1', list: [question, answer('Pronto.', false)] });
    expect(storedContents('c1')).toEqual(['Resumo do board', 'Pronto.']);
  });

  it('while an answer streams, is written once per interval with the latest text, and at once when it ends', () => {
    const { rerender } = mount('c1', [question]);
    const write = vi.spyOn(Storage.prototype, 'setItem');
    for (const text of ['No', 'No quadro', 'No quadro: 3']) rerender({ id: 'c1', list: [question, answer(text, true)] });
    expect(write).not.toHaveBeenCalled();

    vi.advanceTimersByTime(STREAMING_STORE_INTERVAL_MS);
    expect(write).toHaveBeenCalledOnce();
    expect(storedContents('c1')).toEqual(['Resumo do board', 'No quadro: 3']);
    expect(readMessages('c1')[1]).not.toHaveProperty('streaming');

    rerender({ id: 'c1', list: [question, answer('No quadro: 3 tarefas.', true)] });
    rerender({ id: 'c1', list: [question, answer('No quadro: 3 tarefas.', false)] });
    expect(storedContents('c1')).toEqual(['Resumo do board', 'No quadro: 3 tarefas.']);
    vi.advanceTimersByTime(STREAMING_STORE_INTERVAL_MS);
    expect(write).toHaveBeenCalledTimes(2);
  });

  it('keeps what streamed when the page goes or another conversation opens before the interval', () => {
    const first = mount('c1', [question]);
    first.rerender({ id: 'c1', list: [question, answer('Metade da resp', true)] });
    first.rerender({ id: 'c2', list: [] });
    expect(storedContents('c1')).toEqual(['Resumo do board', 'Metade da resp']);

    const second = mount('c3', [question]);
    second.rerender({ id: 'c3', list: [question, answer('Quase tudo', true)] });
    second.unmount();
    expect(storedContents('c3')).toEqual(['Resumo do board', 'Quase tudo']);
    vi.advanceTimersByTime(STREAMING_STORE_INTERVAL_MS);
    expect(storedContents('c1')).toEqual(['Resumo do board', 'Metade da resp']);
  });
});
