/** The review session's texts. */
export const ReviewTexts = {
  kicker: 'REVISÃO ESPAÇADA',
  loading: 'tevra recupera o que você está esquecendo…',
  loadFailed: 'Falha ao carregar a revisão.',
  gradeFailed: 'Falha ao registrar a revisão.',
  nothingDue: 'Nada a revisar hoje.',
  inMemory: (total: number) =>
    `${total} item(ns) na sua memória de longo prazo: o Sistema traz cada um de volta na véspera do esquecimento.`,
  whereItemsComeFrom: 'Erros das lições e flashcards que você salvar de dúvidas entram na revisão.',
  backToTracks: 'Voltar às trilhas',
  sessionOver: 'Sessão encerrada.',
  sessionTally: (reviewed: number, percent: number) => `${reviewed} item(ns) revisado(s) · ${percent}% recuperado(s)`,
  tallyPoints: (points: number) => ` · +${points} pontos`,
  comesBack: 'Cada um deles voltará no dia em que você estaria prestes a esquecê-lo.',
  fetchMore: 'Buscar mais',
  points: (points: number) => `+${points} pontos`,
  lapses: (lapses: number) => `${lapses}× esquecido`,
  dueToday: 'volta hoje, véspera do esquecimento',
  hint: (hint: string) => `dica: ${hint}`,
  showAnswer: 'Mostrar resposta',
  tryFirst: 'tente lembrar antes: é a tentativa que fixa, não a leitura',
  recovered: 'Recuperado',
  escaped: 'Escapou',
  correctedByServer: (interval: string) => `Corrigido pelo servidor. Próxima revisão deste item ${interval}.`,
  next: 'Próximo',
  perItem: '+1 pontos por item · ',
  pointsLeft: (left: number) => `restam ${left} de pontos de revisão hoje`,
  dailyCap: 'teto diário de pontos de revisão atingido: a memória segue sendo agendada',
  tomorrow: 'amanhã',
  inDays: (days: number) => `em ${days} dias`,
  inMonth: (months: number) => `em ${months} mês`,
  inMonths: (months: number) => `em ${months} meses`,
} as const;

export const GRADES = [
  { nota: 1, label: 'Errei', hint: 'não veio', tone: 'failure' },
  { nota: 2, label: 'Difícil', hint: 'veio com esforço', tone: 'warning' },
  { nota: 3, label: 'Bom', hint: 'lembrei', tone: 'accent' },
  { nota: 4, label: 'Fácil', hint: 'imediato', tone: 'success' },
] as const;

export const KIND_NAMES: Record<string, string> = {
  quiz: 'exercício',
  flashcard_fact: 'fato',
  flashcard_relation: 'relação',
};
