import { useState } from 'react';
import { chooseTheme, currentTheme } from './applyTheme';
import { THEMES } from './themes';
import type { ThemeId } from './themes';

const PICKER_LABEL = 'Tema da interface';
const FULL_NOTE = 'A troca muda só as cores. Botões, menus e textos ficam no mesmo lugar.';
const RADIO_GROUP = 'qv-theme';

export interface ThemePickerProps {
  /** A select in the account menu; the full variant shows each theme as a card with its swatch. */
  variant: 'compact' | 'full';
}

/** Lets the user choose one of the four themes; the choice is applied at once and remembered. */
export function ThemePicker({ variant }: ThemePickerProps) {
  const [chosen, setChosen] = useState<ThemeId>(currentTheme);
  const choose = (id: string) => setChosen(chooseTheme(id));

  if (variant === 'compact') {
    return (
      <select className="n-input theme-select" aria-label={PICKER_LABEL} value={chosen} onChange={(e) => choose(e.target.value)}>
        {THEMES.map((theme) => (
          <option key={theme.id} value={theme.id}>
            {theme.label}
          </option>
        ))}
      </select>
    );
  }
  return (
    <fieldset className="theme-picker">
      <legend className="n-kicker">{PICKER_LABEL}</legend>
      <p className="muted">{FULL_NOTE}</p>
      <div className="theme-cards">
        {THEMES.map((theme) => (
          <label key={theme.id} className={theme.id === chosen ? 'theme-card n-card is-on' : 'theme-card n-card'}>
            <input
              type="radio"
              name={RADIO_GROUP}
              value={theme.id}
              checked={theme.id === chosen}
              onChange={() => choose(theme.id)}
            />
            <span className="theme-swatch" aria-hidden="true">
              {theme.swatch.map((color) => (
                <span key={color} style={{ background: color }} />
              ))}
            </span>
            <span className="theme-card-label">{theme.label}</span>
            <span className="theme-card-description">{theme.description}</span>
          </label>
        ))}
      </div>
    </fieldset>
  );
}
