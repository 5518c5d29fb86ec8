/** Colour themes; the first one is the default. */
export const THEMES = [
  { id: 'noturno', colorScheme: 'dark', themeColor: '#161826' },
  { id: 'sistema', colorScheme: 'dark', themeColor: '#0e1113' },
  { id: 'calmo', colorScheme: 'light', themeColor: '#f0eee8' },
  { id: 'contraste', colorScheme: 'dark', themeColor: '#000000' },
] as const;

/** Accent colours of the tesseract as hue (degrees) and saturation (percent); the first one is the default. */
export const ACCENTS = [
  { id: 'gelo', hue: 188, saturation: 90 },
  { id: 'ambar', hue: 40, saturation: 92 },
  { id: 'jade', hue: 150, saturation: 62 },
  { id: 'magenta', hue: 312, saturation: 78 },
  { id: 'brasa', hue: 6, saturation: 82 },
  { id: 'prata', hue: 205, saturation: 12 },
] as const;

export type ThemeId = (typeof THEMES)[number]['id'];
export type AccentId = (typeof ACCENTS)[number]['id'];
