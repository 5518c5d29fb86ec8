import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AgentText } from './AgentText';

/** Every line the renderer read, in order. */
const read = vi.hoisted(() => [] as string[]);
vi.mock('./lineShapes', async (importOriginal) => {
  const actual = await importOriginal<typeof import('./lineShapes')>();
  return {
    ...actual,
    lineShapeOf: (line: string) => {
      read.push(line);
      return actual.lineShapeOf(line);
    },
  };
});

const readLines = () => [...read];
const forget = () => {
  read.length = 0;
};

beforeEach(forget);
afterEach(cleanup);

describe('a text that grows while it streams', () => {
  it('reads and draws again only the lines that changed', () => {
    const { rerender } = render(<AgentText content={'## Seu dia\nEXP: `███░░` 30/50 (60%)\nVocê conclu'} />);
    forget();

    rerender(<AgentText content={'## Seu dia\nEXP: `███░░` 30/50 (60%)\nVocê concluiu **3 tarefas**'} />);
    expect(readLines()).toEqual(['Você concluiu **3 tarefas**']);
    expect(screen.getByText('3 tarefas').tagName).toBe('STRONG');

    forget();
    rerender(<AgentText content={'## Seu dia\nEXP: `███░░` 30/50 (60%)\nVocê concluiu **3 tarefas**\n+30 EXP — foco'} />);
    // The line that was last gains its line break; the new one is read; the rest stay as drawn.
    expect(readLines()).toEqual(['Você concluiu **3 tarefas**', '+30 EXP — foco']);
    expect(screen.getByText('+30 pontos')).toBeTruthy();
  });
});
