/** The assistant page's own pt-BR texts, in one place. */
export const ArchitectTexts = {
  newConversation: 'Nova conversa',
  generalTitle: 'Geral',
  legacyTitle: 'Conversa anterior',
  generalPermanent:
    'A seção Geral é permanente: ela guarda as diretrizes que o Sistema inteiro segue. Para remover uma diretriz específica, use a página Memórias.',
  deleteConfirmLabel: 'Apagar',
  generalRowTitle: 'Contexto permanente: o que você escreve aqui vira diretriz para todo o Sistema',
  guidedPrefix: 'Modo Orientador · ',
  rename: 'Renomear',
  deleteConversation: 'Apagar conversa',
  conversations: 'Conversas',
  allTabs: 'Todas',
  allTabsTitle: 'Todas as conversas: abrir, renomear e apagar',

  sessionExpired: 'Sua sessão expirou. Entre novamente.',
  noAnswer: 'Não recebemos uma resposta. Tente novamente.',
  interrupted: 'Interrompido por você.',
  streamBroken: 'tevra interrompeu a transmissão.',
  retry: 'Tentar de novo',

  preparing: 'Preparando sua resposta…',
  analysing: 'Analisando seu pedido…',
  details: 'Detalhes da resposta',
  toolResult: (label: string) => `${label}: resultado`,

  emptyTitle: 'Pronto para conversar',
  emptyLead: 'Fale com tevra.',
  emptyHint: 'Peça ajuda com tarefas, estudos, reuniões, artigos e e-mails.',
  placeholder: 'Escreva sua mensagem…',
  send: 'Enviar',
  stop: 'Parar',

  online: 'online',
  unavailable: 'indisponível',
  unavailableBanner: 'O assistente está indisponível no momento. Você pode tentar enviar novamente.',

  levelChip: (level: number) => `Lv ${level}`,
  levelTitle: 'Nível da sua conta: abrir Hoje',
  energyChip: (current: number, max: number | null) => `Energia ${current}${max === null ? '' : `/${max}`}`,
  energyTitle: 'Energia: criar tarefas consome',
  streakChip: (days: number) => `Sequência ${days}d`,
  streakTitle: 'Sequência de dias',
  weekChip: (count: number) => `${count} na semana`,
  weekTitle: 'Cards concluídos esta semana: abrir Tarefas',

  focusKicker: 'Sessão de foco',
  focusKickerExpired: 'Sessão de foco expirada',
  focusLog: ' Registrar tempo',
  focusTitle: 'Sessão de foco em curso: abrir o painel',
  focusTitleExpired: 'Sessão de foco expirada: abrir o painel para registrar tempo',

  voiceOnHead: 'Voz do Assistente: ligada (clique para silenciar)',
  voiceOn: 'Voz do Assistente: ligada',
  voiceOff: 'Voz do Assistente: desligada',
  slower: 'Mais devagar',
  faster: 'Mais rápido',
  rateTitle: 'Velocidade da fala (aplica ao vivo)',
  listen: 'ouvir',
  listenTitle: 'Ouvir esta resposta',
  stopSpeech: 'parar',

  lmsTitle: 'AVA da faculdade',
  lmsActive: (user: string) => `sessão ativa: ${user}`,
  lmsConnect: 'Conectar sessão',
  lmsRenew: 'Renovar sessão',
  lmsPlaceholder: 'cole o valor',
  lmsSubmit: 'Conectar',
  lmsBusy: 'validando…',
  lmsCancel: 'Cancelar',
  lmsConnected: (user: string) => `Conectado como ${user}.`,
  lmsDiscard: 'descartar sessão',
  lmsDiscarded: 'Sessão descartada.',
  lmsError: (message: string) => `Erro: ${message}`,
  lmsHelp: 'como pegar?',

  guidedLines: (minutes: number, cardName: string, url: string) =>
    [`SESSÃO GUIADA INICIADA: ${minutes} min`, `Card: ${cardName}`, ...(url ? [`Fonte: ${url}`] : []), 'Me ajude a estudar nesta sessão.'].join('\n'),
} as const;

/** Texts shown for a failed run answer. */
export const httpFailure = (status: number) => `Não foi possível enviar a mensagem (HTTP ${status}).`;
/** The confirm question for deleting a conversation. */
export const deleteQuestion = (title: string) => `Apagar a conversa "${title || '?'}"?`;

/** The quick prompts, in the order they are offered. */
export const QUICK_PROMPTS = [
  'Status',
  'Resumo do board',
  'Cards atrasados',
  'O que concluí esta semana?',
  'Extrai tarefas das reuniões',
] as const;
