/** The game's words as the user reads them. */
export const GameWords = {
  points: 'pontos',
  pointsKicker: 'PONTOS',
  energy: 'Energia',
  streak: 'Sequência',
  level: 'Nível',
  rank: 'Rank',
  quests: 'metas',
  recurringQuests: 'Rotinas',
  recurringQuestsKicker: 'METAS RECORRENTES',
  dailyChallengeKicker: 'DESAFIO DO DIA',
} as const;

/** A streak length with its unit: "1 dia", "3 dias"; `short` gives "3d". */
export function streakText(days: number, short = false): string {
  if (short) return `${days}d`;
  return `${days} ${days === 1 ? 'dia' : 'dias'}`;
}
