import { cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { EmptyCard } from './EmptyCard';
import { ErrorCard } from './ErrorCard';
import { cardTone } from './FramedCard';
import { LoadingCard } from './LoadingCard';
import { StaleBanner } from './StaleBanner';
import { staleNotice } from './staleNotice';
import { useResume } from './useResume';

afterEach(cleanup);

describe('status cards', () => {
  it.each([
    ['red', 'red'],
    ['gold', 'gold'],
    ['purple', 'blue'],
    [undefined, 'blue'],
  ])('reads the tone %j as %s', (tone, expected) => {
    expect(cardTone(tone)).toBe(expected);
  });

  it('shows loading with the default message under the header "carregando"', () => {
    const { container } = render(<LoadingCard />);
    expect(screen.getByRole('status').textContent).toBe('Carregando seus dados…');
    expect(container.querySelector('.framed-card.tone-blue .framed-title')?.textContent).toBe('carregando');
  });

  it('shows an error with its detail and retries on request', () => {
    const retry = vi.fn();
    const { container } = render(<ErrorCard detail="HTTP 502" onRetry={retry} />);
    expect(screen.getByRole('alert').textContent).toBe(
      'Não foi possível carregar os dados.Verifique sua conexão e tente novamente.HTTP 502Tentar novamente',
    );
    expect(container.querySelector('.framed-card')?.className).toContain('tone-red');
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(retry).toHaveBeenCalledTimes(1);
  });

  it('shows an error without detail or retry as the title and the advice only', () => {
    render(<ErrorCard title="Sem quadro." />);
    expect(screen.getByRole('alert').textContent).toBe('Sem quadro.Verifique sua conexão e tente novamente.');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('shows an empty record with the default icon and the hint', () => {
    const { container } = render(<EmptyCard title="Nenhuma nota" hint="Escreva a primeira." />);
    expect(container.querySelector('.empty-card')?.textContent).toBe('◈Nenhuma notaEscreva a primeira.');
  });
});

describe('the stale-data banner', () => {
  it('reads without a known time', () => {
    expect(staleNotice(null)).toBe('Conexão instável: exibindo os últimos dados disponíveis. Tentando reconectar.');
  });

  it('names the time of the stored data in hours and minutes', () => {
    const since = new Date(2026, 2, 5, 9, 7).getTime();
    expect(staleNotice(since)).toBe(
      'Conexão instável: exibindo os últimos dados disponíveis (09:07). Tentando reconectar.',
    );
  });

  it('offers "Tentar agora" only with a retry action', () => {
    const retry = vi.fn();
    render(<StaleBanner onRetry={retry} />);
    fireEvent.click(screen.getByRole('button', { name: 'Tentar agora' }));
    expect(retry).toHaveBeenCalledTimes(1);
    cleanup();
    render(<StaleBanner />);
    expect(screen.queryByRole('button')).toBeNull();
  });
});

describe('useResume', () => {
  it('runs the latest callback on every resume until the view goes', () => {
    const first = vi.fn();
    const second = vi.fn();
    const { rerender, unmount } = renderHook(({ callback }) => useResume(callback), { initialProps: { callback: first } });
    rerender({ callback: second });
    window.dispatchEvent(new Event('native:resume'));
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
    unmount();
    window.dispatchEvent(new Event('native:resume'));
    expect(second).toHaveBeenCalledTimes(1);
  });
});
