/** The journey page's own words. */
export const JourneyTexts = {
  loading: 'Lendo a sua jornada…',
  profileFailed: 'A ficha da conta não respondeu.',
  retry: 'Tentar de novo',
  levelBlock: 'Nível',
  levelKicker: 'NÍVEL',
  rankLine: (rank: string, classLabel: string) => `Rank ${rank} · ${classLabel}`,
  meterLabel: (exp: number, toNext: number | string) => `${exp} de ${toNext} pontos`,
  pointsLine: (exp: number, toNext: number | string, missing: number, next: number) =>
    `${exp} de ${toNext} pontos · faltam ${missing} para o nível ${next}.`,
  pointsNote:
    'Pontos vêm de tarefas concluídas (mais para as difíceis), lições, revisões e do desafio do dia. A classe muda sozinha com o nível.',
  energyKicker: 'ENERGIA',
  energyMeterLabel: (current: number | string, max: number | string) => `Energia: ${current} de ${max}`,
  energyNote: 'Criar tarefas gasta energia, mais para as difíceis. Ela volta sozinha um pouco a cada hora.',
  streakKicker: 'SEQUÊNCIA',
  streakMissing:
    'Hoje ainda falta concluir uma tarefa. Um dia em branco reinicia a sequência e aplica uma penalidade temporária.',
  openBoard: 'Abrir o quadro',
  streakMet: (count: number) =>
    count === 1 ? `Hoje está garantido: ${count} tarefa concluída.` : `Hoje está garantido: ${count} tarefas concluídas.`,
  streakUnread: 'A atividade de hoje ainda não foi lida.',
  challengeKicker: (reward: number | string) => `DESAFIO DO DIA · +${reward}`,
  challengeClaimed: 'Cumprido e creditado.',
  challengeUnclaimed: 'Cumprido: os pontos entram agora.',
  challengeProgress: (progress: number, target: number) => `${progress} de ${target}.`,
  challengeMeterLabel: (progress: number, target: number) => `Desafio do dia: ${progress} de ${target}`,
  penaltiesKicker: 'CONSEQUÊNCIAS EM VIGOR',
  penaltyDefaultCause: 'Um dia passou sem a atividade mínima.',
  penaltyEffect: ' Efeito: ',
  feedKicker: 'ATIVIDADE · ÚLTIMOS 14 DIAS',
  feedFilter: 'Filtrar a atividade',
  feedFailed: 'A atividade não pôde ser lida agora. ',
  feedLoading: 'Lendo a atividade…',
  feedEmpty: (category: boolean) => `Nada registrado${category ? ' nesta área' : ''} nos últimos 14 dias.`,
  feedPartial: (names: string) => `Parte da atividade não respondeu (${names}): a lista pode estar incompleta.`,
  feedTruncated: 'Mostrando os registros mais recentes; os mais antigos ficaram de fora.',
  noTime: '—',
  historyKicker: 'HISTÓRICO DE pontos',
  historyEmpty: 'Nenhum registro de pontos. Conclua tarefas para acompanhar seu progresso.',
  historyTotal: 'Total',
  historyTooltip: (total: number) => `+${total} pontos`,
} as const;

/** The feed's categories in the order of their chips; null is "Tudo". */
export const FEED_CATEGORIES: readonly { key: string | null; label: string }[] = [
  { key: null, label: 'Tudo' },
  { key: 'tarefas', label: 'Tarefas' },
  { key: 'estudo', label: 'Estudo' },
  { key: 'pontos', label: 'Pontos' },
  { key: 'rotina', label: 'Rotina' },
];
