import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { themeScript } from './themeScript';

function runThemeScript() {
  new Function(themeScript())();
}

const root = document.documentElement;
const themeColor = () => document.querySelector('meta[name="theme-color"]')?.getAttribute('content');

beforeEach(() => {
  document.head.innerHTML = '<meta name="theme-color" content="#161826">';
  root.removeAttribute('data-theme');
  root.removeAttribute('data-accent');
  root.removeAttribute('style');
  localStorage.clear();
  sessionStorage.clear();
});

afterEach(() => {
  window.name = '';
});

describe('the theme script of the shell document', () => {
  it.each([
    ['calmo', 'light', '#f0eee8'],
    ['contraste', 'dark', '#000000'],
    ['sistema', 'dark', '#0e1113'],
    ['noturno', 'dark', '#161826'],
  ])('applies the stored theme %s', (theme, scheme, color) => {
    localStorage.setItem('qv:theme-v1', theme);
    runThemeScript();
    expect(root.dataset.theme).toBe(theme);
    expect(root.style.colorScheme).toBe(scheme);
    expect(themeColor()).toBe(color);
  });

  it.each([null, 'claro', 'constructor', '__proto__'])('shows "noturno" for the stored theme %j', (stored) => {
    if (stored !== null) localStorage.setItem('qv:theme-v1', stored);
    runThemeScript();
    expect(root.dataset.theme).toBe('noturno');
    expect(root.style.colorScheme).toBe('dark');
    expect(themeColor()).toBe('#161826');
  });

  it.each([
    ['jade', 'jade', '150', '62%'],
    ['prata', 'prata', '205', '12%'],
    ['rosa', 'gelo', '188', '90%'],
    [null, 'gelo', '188', '90%'],
  ])('applies the stored accent %j as %s', (stored, accent, hue, saturation) => {
    if (stored !== null) localStorage.setItem('qv:tesseract-accent-v1', stored);
    runThemeScript();
    expect(root.dataset.accent).toBe(accent);
    expect(root.style.getPropertyValue('--h')).toBe(hue);
    expect(root.style.getPropertyValue('--s')).toBe(saturation);
  });

  it('reads the support window\'s own session storage', () => {
    window.name = 'tevra-support:n1';
    localStorage.setItem('qv:theme-v1', 'contraste');
    sessionStorage.setItem('qv:theme-v1', 'calmo');
    runThemeScript();
    expect(root.dataset.theme).toBe('calmo');
  });

  it('falls back to the defaults when storage cannot be read', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(runThemeScript).not.toThrow();
    expect(root.dataset.theme).toBe('noturno');
    expect(root.dataset.accent).toBe('gelo');
  });
});
