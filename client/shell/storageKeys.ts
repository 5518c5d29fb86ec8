/** Keys the shell keeps through the storage facade. */
export const THEME_KEY = 'qv:theme-v1';
export const ACCENT_KEY = 'qv:tesseract-accent-v1';
