import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ThemePicker } from './ThemePicker';

beforeEach(() => localStorage.clear());
afterEach(cleanup);

describe('ThemePicker', () => {
  it('in the compact variant, applies and remembers the theme chosen in the select', () => {
    localStorage.setItem('qv:theme-v1', 'sistema');
    render(<ThemePicker variant="compact" />);
    const select = screen.getByLabelText('Tema da interface') as HTMLSelectElement;
    expect(select.value).toBe('sistema');
    expect([...select.options].map((o) => o.text)).toEqual(['Noturno', 'Sistema', 'Claro Calmo', 'Alto Contraste']);
    fireEvent.change(select, { target: { value: 'contraste' } });
    expect(document.documentElement.dataset.theme).toBe('contraste');
    expect(localStorage.getItem('qv:theme-v1')).toBe('contraste');
  });

  it('in the full variant, offers one radio card per theme with its description', () => {
    render(<ThemePicker variant="full" />);
    expect(screen.getByRole('group', { name: 'Tema da interface' })).toBeTruthy();
    const calm = screen.getByRole('radio', { name: /Claro Calmo/ }) as HTMLInputElement;
    expect(calm.name).toBe('qv-theme');
    fireEvent.click(calm);
    expect(calm.checked).toBe(true);
    expect(calm.closest('label')?.className).toContain('is-on');
    expect(document.documentElement.dataset.theme).toBe('calmo');
  });
});
