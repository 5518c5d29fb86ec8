import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { CalculatorPanel } from './CalculatorPanel';

afterEach(cleanup);

const field = () => screen.getByRole('textbox', { name: 'Expressão' });
const typeAndEnter = (text: string) => {
  fireEvent.change(field(), { target: { value: text } });
  fireEvent.keyDown(field(), { key: 'Enter' });
};

describe('the calculator panel', () => {
  it('evaluates a typed expression on Enter and remembers it as Ans', () => {
    render(<CalculatorPanel />);
    typeAndEnter('2sin(30)+3!');
    expect(screen.getByRole('status').textContent).toBe('7');
    expect(screen.getByText(/Ans = 7/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'x²' }));
    expect((field() as HTMLInputElement).value).toBe('(Ans)^2');
    fireEvent.click(screen.getByRole('button', { name: '=' }));
    expect(screen.getByRole('status').textContent).toBe('49');
  });

  it('shows the error in words for an expression with no result, and clears it on typing', () => {
    render(<CalculatorPanel />);
    typeAndEnter('999!');
    const result = screen.getByRole('status');
    expect(result.textContent).toBe('Expressão inválida ou resultado indefinido');
    expect(result.classList.contains('is-error')).toBe(true);
    fireEvent.change(field(), { target: { value: '1' } });
    expect(result.textContent).toBe('');
  });

  it('switches to radians and says so at the foot', () => {
    render(<CalculatorPanel />);
    expect(screen.getByText(/Ângulos em graus · log base 10 · ln natural/)).toBeTruthy();
    fireEvent.click(screen.getByRole('radio', { name: 'Rad' }));
    expect(screen.getByRole('radio', { name: 'Rad' }).getAttribute('aria-checked')).toBe('true');
    typeAndEnter('cos(pi)');
    expect(screen.getByRole('status').textContent).toBe('-1');
    expect(screen.getByText(/Ângulos em radianos/)).toBeTruthy();
  });

  it('clears on Escape', () => {
    render(<CalculatorPanel />);
    typeAndEnter('4');
    fireEvent.keyDown(field(), { key: 'Escape' });
    expect((field() as HTMLInputElement).value).toBe('');
    expect(screen.queryByText(/Ans =/)).toBeNull();
  });
});
