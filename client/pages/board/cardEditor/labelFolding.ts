import type { BoardLabel } from '../../../core/api/areas/board';

const COMBINING_MARKS = /[\u0300-\u036f]/g;
const byName = new Intl.Collator('pt-BR');

/** A label name as the picker compares it: no surrounding space, no accents, no case. */
export function foldLabel(name: string): string {
  return name.trim().normalize('NFD').replace(COMBINING_MARKS, '').toLocaleLowerCase('pt-BR');
}

export type PickerOption = { kind: 'label'; name: string; id: string } | { kind: 'create'; name: string };

/**
 * What the picker offers for a query: the board's labels not on the card that match it, by name,
 * then a new label named by the query unless the board already has one of that name.
 */
export function pickerOptions(
  labels: readonly BoardLabel[],
  selected: readonly BoardLabel[],
  query: string,
): PickerOption[] {
  const folded = foldLabel(query);
  const onCard = new Set(selected.map((label) => label.id));
  const options: PickerOption[] = labels
    .filter((label) => !onCard.has(label.id) && foldLabel(label.name).includes(folded))
    .sort((a, b) => byName.compare(a.name, b.name))
    .map((label) => ({ kind: 'label', name: label.name, id: label.id }));
  const trimmed = query.trim();
  if (trimmed !== '' && !labels.some((label) => foldLabel(label.name) === folded)) {
    options.push({ kind: 'create', name: trimmed });
  }
  return options;
}
