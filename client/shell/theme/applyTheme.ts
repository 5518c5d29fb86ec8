import { AppStorage } from '../../core/storage/appStorage';
import { ACCENT_KEY, THEME_KEY } from '../storageKeys';
import { accentById, themeById } from './themes';
import type { Accent, AccentId, ThemeId } from './themes';

function readSetting(key: string): string | null {
  try {
    return AppStorage.getItem(key);
  } catch {
    return null;
  }
}

function writeSetting(key: string, value: string): void {
  try {
    AppStorage.setItem(key, value);
  } catch {
    // The choice still holds for this window; it is only not remembered.
  }
}

/** Puts a theme on the root element and the window's theme colour; an unknown id becomes the default. */
export function applyTheme(id: string): ThemeId {
  const theme = themeById(id);
  const root = document.documentElement;
  root.dataset.theme = theme.id;
  root.style.colorScheme = theme.colorScheme;
  document.querySelector('meta[name="theme-color"]')?.setAttribute('content', theme.themeColor);
  return theme.id;
}

/** The stored theme, or the default when none of the four is stored or storage fails. */
export function currentTheme(): ThemeId {
  return themeById(readSetting(THEME_KEY)).id;
}

export function chooseTheme(id: string): ThemeId {
  const applied = applyTheme(id);
  writeSetting(THEME_KEY, applied);
  return applied;
}

/** Sets the accent's hue and saturation on the root, where every accent-driven token reads them. */
export function applyAccent(id: string): Accent {
  const accent = accentById(id);
  const root = document.documentElement;
  root.style.setProperty('--h', String(accent.hue));
  root.style.setProperty('--s', `${accent.saturation}%`);
  root.dataset.accent = accent.id;
  return accent;
}

export function currentAccent(): AccentId {
  return accentById(readSetting(ACCENT_KEY)).id;
}

/** Stores the accent; the stage applies it and hands its palette to the scene. */
export function chooseAccent(id: string): AccentId {
  const accent = accentById(id).id;
  writeSetting(ACCENT_KEY, accent);
  return accent;
}

applyTheme(currentTheme());
