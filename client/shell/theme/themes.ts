/** Colour themes; the first one is the default. The shell document's inline script reads this table too. */
export const THEMES = [
  {
    id: 'noturno',
    label: 'Noturno',
    description: 'Tema escuro padrão. Fundo azul-acinzentado, um acento.',
    swatch: ['#161826', '#232532', '#9184d9'],
    colorScheme: 'dark',
    themeColor: '#161826',
  },
  {
    id: 'sistema',
    label: 'Sistema',
    description: 'Escuro neutro, quase preto. Acento gelo e dourado nos ranks.',
    swatch: ['#0e1113', '#171b1e', '#6ec1d8'],
    colorScheme: 'dark',
    themeColor: '#0e1113',
  },
  {
    id: 'calmo',
    label: 'Claro Calmo',
    description:
      'Claro, cores suaves e sem brilho forte. Sem animações, sem gradientes. Textos diretos, no mesmo lugar de sempre. Pensado para reduzir carga sensorial (autismo) sem esconder informação (altas habilidades).',
    swatch: ['#f0eee8', '#faf9f5', '#5e7a6a'],
    colorScheme: 'light',
    themeColor: '#f0eee8',
  },
  {
    id: 'contraste',
    label: 'Alto Contraste',
    description: 'Preto, branco e amarelo. Contraste máximo para leitura.',
    swatch: ['#000000', '#111111', '#ffd700'],
    colorScheme: 'dark',
    themeColor: '#000000',
  },
] as const;

/** Accent colours of the tesseract as hue (degrees) and saturation (percent); the first one is the default. */
export const ACCENTS = [
  { id: 'gelo', label: 'Gelo', hue: 188, saturation: 90 },
  { id: 'ambar', label: 'Âmbar', hue: 40, saturation: 92 },
  { id: 'jade', label: 'Jade', hue: 150, saturation: 62 },
  { id: 'magenta', label: 'Magenta', hue: 312, saturation: 78 },
  { id: 'brasa', label: 'Brasa', hue: 6, saturation: 82 },
  { id: 'prata', label: 'Prata', hue: 205, saturation: 12 },
] as const;

export type Theme = (typeof THEMES)[number];
export type Accent = (typeof ACCENTS)[number];
export type ThemeId = Theme['id'];
export type AccentId = Accent['id'];

export const DEFAULT_THEME: Theme = THEMES[0];
export const DEFAULT_ACCENT: Accent = ACCENTS[0];
/** The light theme that keeps everything still. */
export const CALM_THEME_ID: ThemeId = 'calmo';

export function themeById(id: unknown): Theme {
  return THEMES.find((theme) => theme.id === id) ?? DEFAULT_THEME;
}

export function accentById(id: unknown): Accent {
  return ACCENTS.find((accent) => accent.id === id) ?? DEFAULT_ACCENT;
}
