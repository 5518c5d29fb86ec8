import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { StudyOperation } from '../../core/api/areas/study';
import { ProgressCard } from './ProgressCard';

const op = (status: string): StudyOperation => ({ operation_id: 'op', track_id: 't', status, progress: { stage: 'SAVING' } });
const view = (operation: StudyOperation | null, starting = false) => ({ operation, starting, busy: starting, connectionError: '' });

afterEach(cleanup);

describe('the preparation card', () => {
  it.each([
    { name: 'a running lesson', state: view(op('RUNNING')), role: 'status', busy: 'true', buttons: ['Cancelar'] },
    { name: 'a request on its way', state: view(null, true), role: 'status', busy: 'true', buttons: [] },
    { name: 'a failed lesson', state: view(op('FAILED')), role: 'alert', busy: 'false', buttons: ['Tentar novamente'] },
  ])('announces $name politely, as $role', ({ state, role, busy, buttons }) => {
    render(<ProgressCard generation={state} onRetry={vi.fn()} onCancel={vi.fn()} />);
    const card = screen.getByRole(role);
    expect(card.getAttribute('aria-live')).toBe('polite');
    expect(card.getAttribute('aria-busy')).toBe(busy);
    expect(screen.queryAllByRole('button').map((button) => button.textContent)).toEqual(buttons);
  });

  it('offers the retry of a failed lesson, disabled while the retry is being sent', () => {
    const onRetry = vi.fn();
    const { rerender } = render(<ProgressCard generation={view(op('FAILED'))} onRetry={onRetry} onCancel={vi.fn()} />);
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(onRetry).toHaveBeenCalledTimes(1);
    rerender(<ProgressCard generation={view(op('FAILED'), true)} onRetry={onRetry} onCancel={vi.fn()} />);
    expect(screen.getByRole('button', { name: 'Tentar novamente' }).hasAttribute('disabled')).toBe(true);
  });

  it('is not there when nothing is prepared and nothing failed', () => {
    const { container } = render(<ProgressCard generation={view(op('SUCCEEDED'))} onRetry={vi.fn()} onCancel={vi.fn()} />);
    expect(container.childElementCount).toBe(0);
  });
});
