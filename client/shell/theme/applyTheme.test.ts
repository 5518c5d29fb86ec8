import { beforeEach, describe, expect, it, vi } from 'vitest';
import { applyAccent, applyTheme, chooseAccent, chooseTheme, currentAccent, currentTheme } from './applyTheme';

const root = document.documentElement;
const themeColor = () => document.querySelector('meta[name="theme-color"]')?.getAttribute('content');

function breakStorage(method: 'getItem' | 'setItem') {
  vi.spyOn(Storage.prototype, method).mockImplementation(() => {
    throw new DOMException('full', 'QuotaExceededError');
  });
}

beforeEach(() => {
  document.head.innerHTML = '<meta name="theme-color" content="#161826">';
  localStorage.clear();
});

describe('themes', () => {
  it.each([
    ['calmo', 'calmo', 'light', '#f0eee8'],
    ['contraste', 'contraste', 'dark', '#000000'],
    ['claro', 'noturno', 'dark', '#161826'],
  ])('applying %s shows %s', (asked, shown, scheme, color) => {
    expect(applyTheme(asked)).toBe(shown);
    expect(root.dataset.theme).toBe(shown);
    expect(root.style.colorScheme).toBe(scheme);
    expect(themeColor()).toBe(color);
  });

  it('remembers the chosen theme, and still applies it when storage refuses', () => {
    chooseTheme('sistema');
    expect(localStorage.getItem('qv:theme-v1')).toBe('sistema');
    expect(currentTheme()).toBe('sistema');
    breakStorage('setItem');
    expect(chooseTheme('calmo')).toBe('calmo');
    expect(root.dataset.theme).toBe('calmo');
  });

  it.each([
    ['an unknown id', () => localStorage.setItem('qv:theme-v1', 'constructor')],
    ['a storage failure', () => breakStorage('getItem')],
  ])('reads "noturno" after %s', (_case, arrange) => {
    arrange();
    expect(currentTheme()).toBe('noturno');
  });
});

describe('accents', () => {
  it('puts the hue, saturation and id on the root', () => {
    applyAccent('magenta');
    expect(root.style.getPropertyValue('--h')).toBe('312');
    expect(root.style.getPropertyValue('--s')).toBe('78%');
    expect(root.dataset.accent).toBe('magenta');
  });

  it('stores an unknown accent as the first one and reads failures as it', () => {
    expect(chooseAccent('rosa')).toBe('gelo');
    expect(localStorage.getItem('qv:tesseract-accent-v1')).toBe('gelo');
    chooseAccent('jade');
    expect(currentAccent()).toBe('jade');
    breakStorage('getItem');
    expect(currentAccent()).toBe('gelo');
  });
});
