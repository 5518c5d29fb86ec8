/** How statuses, recurrences and quest types read and which tone their chips take. */
export type ChipTone = 'ok' | 'bad' | 'gold' | 'info' | 'warn' | 'accent' | 'neutral' | 'plain';

interface Chip {
  label: string;
  tone: ChipTone;
}

/** The order of the status filter. */
export const RECURRING_STATUSES = ['ACTIVE', 'COMPLETED', 'PAUSED', 'EXPIRED', 'CANCELLED', 'ABANDONED'] as const;

const ACTIVE_CHIP: Chip = { label: 'ATIVO', tone: 'ok' };

const RECURRING_STATUS_CHIPS: Readonly<Record<string, Chip>> = {
  EXPIRED: { label: 'ENCERRADO POR PRAZO', tone: 'bad' },
  CANCELLED: { label: 'CANCELADO', tone: 'bad' },
  ACTIVE: ACTIVE_CHIP,
  COMPLETED: { label: 'COMPLETO', tone: 'gold' },
  PAUSED: { label: 'PAUSADO', tone: 'info' },
  ABANDONED: { label: 'ABANDONADO', tone: 'bad' },
};

const RECURRENCE_LABELS: Readonly<Record<string, string>> = {
  DAILY: 'Todo dia',
  WEEKDAY: 'Seg-Sex',
  WEEKLY: 'Semanal',
  BIWEEKLY: 'Quinzenal',
  CUSTOM: 'Custom',
};

const QUEST_TYPE_CHIPS: Readonly<Record<string, Chip>> = {
  DAILY: { label: 'DIÁRIA', tone: 'ok' },
  EMERGENCY: { label: 'EMERGÊNCIA', tone: 'bad' },
  WEEKLY: { label: 'SEMANAL', tone: 'neutral' },
  CHALLENGE: { label: 'DESAFIO', tone: 'neutral' },
  BOSS: { label: 'CHEFE', tone: 'accent' },
  RECURRING: { label: 'RECORRENTE', tone: 'warn' },
};

const own = <T,>(table: Readonly<Record<string, T>>, key: string | undefined): T | undefined =>
  key !== undefined && Object.hasOwn(table, key) ? table[key] : undefined;

/** An unknown status reads as active. */
export function recurringStatusChip(status: string | undefined): Chip {
  return own(RECURRING_STATUS_CHIPS, status) ?? ACTIVE_CHIP;
}

/** An unknown recurrence shows as it is. */
export function recurrenceLabel(recurrence: string | undefined): string {
  return own(RECURRENCE_LABELS, recurrence) ?? recurrence ?? '';
}

/** An unknown type shows its code in the neutral colours. */
export function questTypeChip(type: string | undefined): Chip {
  return own(QUEST_TYPE_CHIPS, type) ?? { label: type ?? '', tone: 'neutral' };
}
