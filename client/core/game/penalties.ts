const PENALTY_LABELS: Readonly<Record<string, string>> = {
  INACTIVITY: 'Dia sem atividade',
  DAILY_FAILURE: 'Atividade diária não cumprida',
  OVERDUE: 'Tarefa vencida',
};

const MS_PER_HOUR = 3_600_000;
const HOURS_PER_DAY = 24;

/** A penalty type in words; an unknown type shows its code. */
export function penaltyLabel(type: string): string {
  return (Object.hasOwn(PENALTY_LABELS, type) ? PENALTY_LABELS[type] : undefined) ?? type;
}

/** How long a penalty still lasts, in whole hours below a day and whole days above. */
export function penaltyTimeLeft(expiresAt: string, now: number): string {
  const hours = Math.round((Date.parse(expiresAt) - now) / MS_PER_HOUR);
  if (!(hours > 0)) return 'termina agora';
  if (hours < HOURS_PER_DAY) return `termina em ${hours}h`;
  return `termina em ${Math.round(hours / HOURS_PER_DAY)}d`;
}
