import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { AgentText } from './AgentText';

afterEach(cleanup);

/**
 * Presses a key on a focused control the way a browser does for buttons: Enter activates on key
 * down, Space on key up, and a disabled button neither takes the focus nor activates.
 */
function press(element: HTMLElement, key: 'Enter' | ' ') {
  element.focus();
  expect(document.activeElement).toBe(element);
  const activates = element instanceof HTMLButtonElement && !element.disabled;
  if (!fireEvent.keyDown(element, { key }) || !activates) return;
  if (key === 'Enter') fireEvent.click(element);
  if (fireEvent.keyUp(element, { key }) && key === ' ') fireEvent.click(element);
}

const fenced = (kind: string, body: unknown) => `\`\`\`a2ui:${kind}\n${JSON.stringify(body, null, 2)}\n\`\`\``;

const QUIZ = fenced('quiz', {
  questions: [
    { q: 'Quanto é 2 + 2?', options: ['3', '4', '5'], answer: 1, explanation: 'Soma simples.' },
    { q: 'Capital do Brasil?', options: ['Brasília', 'Rio'], answer: 0 },
  ],
});

const QUESTION_NAMES = ['1. Quanto é 2 + 2?', '2. Capital do Brasil?'];

/** The options of a question of QUIZ, numbered from 1 as on screen. */
function question(number: 1 | 2) {
  return screen.getByRole('group', { name: QUESTION_NAMES[number - 1] });
}

describe('a quiz by keyboard', () => {
  it('records a wrong choice, shows the right one and the explanation, and keeps the focus', () => {
    render(<AgentText content={QUIZ} />);
    expect(screen.getByText('0/2')).not.toBeNull();
    const [three, four, five] = within(question(1)).getAllByRole('button');

    press(five!, 'Enter');

    expect(five!.className).toContain('is-wrong');
    expect(five!.textContent).toBe('✗5');
    expect(four!.className).toContain('is-correct');
    expect(four!.textContent).toBe('✓4');
    expect(three!.className).toContain('is-dimmed');
    expect([three, four, five].map((option) => option!.getAttribute('aria-disabled'))).toEqual(['true', 'true', 'true']);
    expect(document.activeElement).toBe(five);
    expect(screen.getByText('Soma simples.').className).toBe('a2ui-explanation');
    expect(screen.getByText('1/2')).not.toBeNull();
  });

  it('does not change an answer once given', () => {
    render(<AgentText content={QUIZ} />);
    const [, four, five] = within(question(1)).getAllByRole('button');
    press(five!, ' ');
    press(four!, 'Enter');
    press(four!, ' ');
    expect(five!.getAttribute('aria-pressed')).toBe('true');
    expect(four!.getAttribute('aria-pressed')).toBe('false');
    expect(screen.getByText('1/2')).not.toBeNull();
  });

  it('counts the correct answers once every question is answered', () => {
    render(<AgentText content={QUIZ} />);
    press(within(question(1)).getByRole('button', { name: '3' }), 'Enter');
    expect(screen.queryByText(/corretas/)).toBeNull();
    press(within(question(2)).getByRole('button', { name: 'Brasília' }), ' ');
    expect(screen.getByText('2/2 · 1 corretas')).not.toBeNull();
    expect(screen.queryByText('Soma simples.')).not.toBeNull();
  });

  it('keeps its answers while the answer around it streams on, and forgets them once left', () => {
    const { rerender, unmount } = render(<AgentText content={`Vamos lá:\n${QUIZ}`} />);
    press(within(question(1)).getByRole('button', { name: '4' }), 'Enter');

    rerender(<AgentText content={`Vamos lá:\n${QUIZ}\nBoa sorte`} />);
    rerender(<AgentText content={`Vamos lá:\n${QUIZ}\nBoa sorte, e revise depois.`} />);
    expect(screen.getByText('1/2')).not.toBeNull();
    expect(within(question(1)).getByRole('button', { name: '4' }).getAttribute('aria-pressed')).toBe('true');

    unmount();
    render(<AgentText content={`Vamos lá:\n${QUIZ}`} />);
    expect(screen.getByText('0/2')).not.toBeNull();
  });

  it('marks no option correct when the answer index points nowhere', () => {
    render(<AgentText content={fenced('quiz', { questions: [{ q: 'Sem gabarito', options: ['a', 'b'], answer: 7 }] })} />);
    const [a, b] = within(screen.getByRole('group', { name: '1. Sem gabarito' })).getAllByRole('button');
    press(a!, 'Enter');
    expect(a!.className).toContain('is-wrong');
    expect(b!.className).toContain('is-dimmed');
    expect(screen.getByText('1/1 · 0 corretas')).not.toBeNull();
  });
});

describe('flashcards by keyboard', () => {
  const FLASHCARDS = fenced('flashcards', {
    cards: [
      { front: 'Mitocôndria', back: 'Produz energia' },
      { front: 'Ribossomo', back: 'Produz proteínas' },
    ],
  });

  it('turns each card on its own between question and answer', () => {
    render(<AgentText content={FLASHCARDS} />);
    expect(screen.getByText('Flashcards (2): clique para virar')).not.toBeNull();
    const [first, second] = screen.getAllByRole('button');
    expect(first!.textContent).toBe('perguntaMitocôndria');

    press(first!, 'Enter');
    expect(first!.textContent).toBe('respostaProduz energia');
    expect(first!.getAttribute('aria-pressed')).toBe('true');
    expect(first!.className).toContain('is-turned');
    expect(second!.textContent).toBe('perguntaRibossomo');

    press(first!, ' ');
    expect(first!.textContent).toBe('perguntaMitocôndria');
    expect(first!.getAttribute('aria-pressed')).toBe('false');
  });
});
