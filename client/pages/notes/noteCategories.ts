export interface NoteCategoryMeta {
  /** The label in the list and the filter chips. */
  label: string;
  /** The dot's colour: a CSS value. */
  color: string;
}

export const DEFAULT_NOTE_CATEGORY = 'geral';

const GENERAL: NoteCategoryMeta = { label: 'Geral', color: 'var(--color-neutral-500)' };

/** The list labels and dot colours; the key order is the order of the category filter chips. */
export const NOTE_CATEGORY_META: Readonly<Record<string, NoteCategoryMeta>> = {
  ideia: { label: 'Ideias', color: 'var(--gold)' },
  lembrete: { label: 'Lembretes', color: 'oklch(0.8 0.13 55)' },
  reuniao: { label: 'Reuniões', color: 'var(--info)' },
  reflexao: { label: 'Reflexões', color: 'var(--color-accent-400)' },
  referencia: { label: 'Referências', color: 'var(--ok)' },
  diario: { label: 'Diário', color: 'oklch(0.8 0.12 165)' },
  geral: GENERAL,
};

/** The editors' choices, in their order. */
export const NOTE_CATEGORY_CHOICES: readonly { key: string; label: string }[] = [
  { key: 'ideia', label: 'Ideia' },
  { key: 'reflexao', label: 'Reflexão' },
  { key: 'lembrete', label: 'Lembrete' },
  { key: 'reuniao', label: 'Reunião' },
  { key: 'referencia', label: 'Referência' },
  { key: 'diario', label: 'Diário' },
  { key: 'geral', label: 'Geral' },
];

export const ALL_CATEGORIES_COLOR = 'var(--color-neutral-400)';

/** A category outside the table is shown as "geral". */
export function categoryMetaOf(category: string): NoteCategoryMeta {
  return (Object.hasOwn(NOTE_CATEGORY_META, category) ? NOTE_CATEGORY_META[category] : undefined) ?? GENERAL;
}
