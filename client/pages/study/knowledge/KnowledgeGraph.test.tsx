import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { StudyConcept } from '../../../core/api/areas/study';
import { KnowledgeGraph } from './KnowledgeGraph';

afterEach(cleanup);

const concept = (name: string, parents: string[], p_know: number, opportunities: number, correct = 0): StudyConcept => ({
  name,
  parents,
  p_know,
  p_learn: 0.1,
  p_guess: 0.2,
  p_slip: 0.05,
  opportunities,
  correct,
});

const track = [
  {
    title: 'Cálculo',
    concepts: [
      concept('Função', [], 0.9, 4, 4),
      concept('Limite', ['Função', 'Sumido'], 0.3, 3, 1),
      concept('Derivada', ['Limite', 'Integral'], 0.6, 2, 1),
      concept('Integral', ['Derivada'], 0, 0),
    ],
  },
];

const detail = () => screen.getByRole('complementary');

describe('the knowledge map', () => {
  it('names every node by concept and mastery, a cycle and a missing parent included', () => {
    render(<KnowledgeGraph groups={track} trackTitle="Cálculo" />);
    const map = screen.getByRole('group', { name: 'Mapa de conceitos' });
    const names = within(map)
      .getAllByRole('button')
      .map((node) => node.getAttribute('aria-label'));
    expect(names.sort()).toEqual([
      'Derivada: EM CONSOLIDAÇÃO, 60%',
      'Função: DOMINADO, 90%',
      'Integral: AINDA NÃO OBSERVADO, não observado',
      'Limite: FRACO · ESTUDE AQUI, 30%',
    ]);
    expect(map.querySelectorAll('path.kg-edge')).toHaveLength(4);
    expect(map.querySelector('[style]')).toBeNull();
  });

  it('selects the weakest observed concept first and shows what it rests on', () => {
    render(<KnowledgeGraph groups={track} trackTitle="Cálculo" />);
    expect(within(detail()).getByRole('heading').textContent).toBe('Limite');
    expect(detail().textContent).toContain('3 oportunidades medidas · 1 certas');
    expect(detail().textContent).toContain('Depende de: Função');
    expect(detail().textContent).not.toContain('Sumido');
    expect(within(detail()).getByText('P(CHUTE)').parentElement?.textContent).toBe('P(CHUTE)20%acerta sem saber');
    const selected = screen.getByRole('button', { pressed: true });
    expect(selected.getAttribute('aria-label')).toMatch(/^Limite/);
    expect(selected.getAttribute('class')).toContain('is-weak');
  });

  it('moves the selection by node, by keyboard and by a listed parent, lighting its edges', () => {
    const { container } = render(<KnowledgeGraph groups={track} trackTitle="Cálculo" />);
    fireEvent.click(screen.getByRole('button', { name: /^Integral/ }));
    expect(detail().textContent).toContain('Crença vinda de propagação: nenhuma questão ainda.');
    fireEvent.click(within(detail()).getByRole('button', { name: 'Derivada' }));
    expect(within(detail()).getByRole('heading').textContent).toBe('Derivada');
    expect(container.querySelectorAll('path.kg-edge.is-active')).toHaveLength(3);
    fireEvent.keyDown(screen.getByRole('button', { name: /^Função/ }), { key: 'Enter' });
    expect(detail().textContent).toContain('Depende de: nenhum: é raiz');
  });

  it('offers the general scope only once it has arrived', () => {
    const general = [
      { title: 'Cálculo', concepts: track[0]?.concepts ?? [] },
      { title: 'Física', concepts: [concept('Força', [], 0.1, 1)] },
    ];
    const { rerender } = render(<KnowledgeGraph groups={track} generalGroups={null} trackTitle="Cálculo" />);
    const generalButton = screen.getByRole('radio', { name: 'Geral' });
    expect(generalButton.hasAttribute('disabled')).toBe(true);
    expect(generalButton.getAttribute('title')).toBe('carregando…');
    rerender(<KnowledgeGraph groups={track} generalGroups={general} trackTitle="Cálculo" />);
    fireEvent.click(screen.getByRole('radio', { name: 'Geral' }));
    expect(screen.getByText('FÍSICA')).toBeTruthy();
    expect(within(detail()).getByRole('heading').textContent).toBe('Força');
  });

  it('tells when there is no concept yet', () => {
    render(<KnowledgeGraph groups={[{ title: 'Vazia', concepts: [] }]} trackTitle="Vazia" />);
    expect(screen.getByText('O mapa ainda não nasceu: ele cresce a cada lição respondida.')).toBeTruthy();
    expect(screen.queryByRole('group', { name: 'Mapa de conceitos' })).toBeNull();
  });

  it.each([
    { opportunities: 1, correct: 1, line: '1 de 1 questão certa na Verificação' },
    { opportunities: 4, correct: 3, line: '3 de 4 questões certas na Verificação' },
    { opportunities: 0, correct: 0, line: 'Ainda não medido: responda a Verificação do artigo para ver seu acerto neste conceito.' },
  ])('counts right answers for a paper: $line', ({ opportunities, correct, line }) => {
    const groups = [{ title: 'Artigo', concepts: [concept('Entropia', [], 0.5, opportunities, correct)] }];
    render(<KnowledgeGraph groups={groups} trackTitle="Artigo" measure="acertos" showScopeSwitch={false} />);
    expect(detail().textContent).toContain(line);
    expect(detail().textContent).not.toContain('P(SABE)');
    expect(screen.queryByRole('radio')).toBeNull();
  });

  it('hands the chosen concept with its group to the actions, and waits while a lesson is asked', () => {
    const onRequest = vi.fn();
    const onAsk = vi.fn();
    const { rerender } = render(
      <KnowledgeGraph groups={track} trackTitle="Cálculo" onRequestLesson={onRequest} onAsk={onAsk} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Pedir lição sobre isto' }));
    fireEvent.click(screen.getByRole('button', { name: 'Perguntar ao Assistente' }));
    expect(onRequest).toHaveBeenCalledWith(expect.objectContaining({ name: 'Limite', grp: 'Cálculo' }));
    expect(onAsk).toHaveBeenCalledWith(expect.objectContaining({ name: 'Limite', grp: 'Cálculo' }));
    rerender(<KnowledgeGraph groups={track} trackTitle="Cálculo" onRequestLesson={onRequest} requestBusy />);
    expect(screen.getByRole('button', { name: 'tevra prepara a lição…' }).hasAttribute('disabled')).toBe(true);
  });
});
