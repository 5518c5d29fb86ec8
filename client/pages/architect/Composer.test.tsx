import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeRecogniser, removeFakeRecogniser } from '../../core/testing/fakeSpeech';
import { Composer } from './Composer';

const sent: string[] = [];

function Page({ initial = '', running = false }: { initial?: string; running?: boolean }) {
  const [text, setText] = useState(initial);
  return <Composer text={text} onText={setText} running={running} onSend={() => sent.push(text)} onStop={() => undefined} />;
}

const field = () => screen.getByRole('textbox', { name: 'Escreva sua mensagem…' }) as HTMLTextAreaElement;

beforeEach(() => {
  sent.length = 0;
});

afterEach(() => {
  cleanup();
  removeFakeRecogniser();
  vi.useRealTimers();
});

describe('the assistant\'s composer', () => {
  it.each([
    ['Enter sends', { key: 'Enter' }, ['Oi']],
    ['Shift+Enter does not', { key: 'Enter', shiftKey: true }, []],
    ['Enter while composing an accented letter does not', { key: 'Enter', isComposing: true }, []],
  ])('%s', (_case, key, expected) => {
    render(<Page initial="Oi" />);
    expect(field().placeholder).toBe('Escreva sua mensagem…');
    fireEvent.keyDown(field(), key);
    expect(sent).toEqual(expected);
  });

  it.each([
    ['', 1],
    ['a\nb', 2],
    ['1\n2\n3\n4\n5\n6', 4],
  ])('grows with its lines up to 4 rows: %j', (text, rows) => {
    render(<Page initial={text} />);
    expect(field().rows).toBe(rows);
  });

  it('sends dictated words with Enter like typed ones', async () => {
    vi.useFakeTimers();
    const made = installFakeRecogniser();
    render(<Page initial="Crie a tarefa" />);
    fireEvent.click(screen.getByRole('button', { name: 'Ditar mensagem' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    act(() => {
      made[0]!.begin();
      made[0]!.hear('Revisar relatório');
      made[0]!.end();
    });
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(sent).toEqual(['Crie a tarefa Revisar relatório']);
  });
});
