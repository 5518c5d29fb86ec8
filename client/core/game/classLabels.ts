/** The player classes in words. */
export const CLASS_LABELS: Readonly<Record<string, string>> = {
  HUNTER_E: 'Aspirante',
  HUNTER_D: 'Sentinela',
  HUNTER_C: 'Adepto',
  HUNTER_B: 'Veterano',
  HUNTER_A: 'Especialista',
  HUNTER_S: 'Mestre',
  SHADOW_MONARCH: 'Monarca das Sombras',
};

const UNKNOWN = '?';
const FIRST_CLASS_LABEL = 'Aspirante';

/** A class code in words: unknown codes as they are, a missing one as "?". */
export function classLabel(code: unknown): string {
  if (code === undefined || code === null || code === '') return UNKNOWN;
  const text = String(code);
  return CLASS_LABELS[text] ?? text;
}

/** The class the journey names: absent or unknown codes read as the first class. */
export function journeyClassLabel(code: unknown): string {
  const label = typeof code === 'string' && Object.hasOwn(CLASS_LABELS, code) ? CLASS_LABELS[code] : undefined;
  return label ?? FIRST_CLASS_LABEL;
}
