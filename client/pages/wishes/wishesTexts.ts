/** The wishes page's own words. */
export const WishesTexts = {
  placeholder: 'Um desejo… ex: aprender japonês',
  plan: 'Criar plano',
  planning: 'tevra planeja…',
  planFailed: 'Falha ao gerar plano',
  planningNote: 'tevra pesquisa (web, PT+EN) e transforma o desejo em metas recorrentes. Pode levar alguns segundos…',
  loading: 'tevra consulta os desejos da sua conta…',
  loadFailed: 'Falha ao carregar desejos',
  empty: 'Nenhum desejo registrado.',
  emptyHint: 'Descreva seu objetivo para criar um plano com pequenos passos.',
  since: (date: string) => `desde ${date}`,
  readingQuests: 'Consultando as metas do desejo…',
  noQuests: 'Nenhuma meta vinculada.',
  rewardPerDay: (points: number) => ` · +${points} pontos/dia`,
  overall: (percent: number, days: number) => `${percent}% · janela ${days}d`,
  pause: 'Pausar',
  complete: 'Concluir',
  resume: 'Retomar',
  remove: 'Apagar',
  confirmRemove: 'Apagar este desejo? Metas vinculadas serão canceladas.',
  failure: (message: string) => `Falha: ${message}`,
} as const;

/** The cached copy's name for the wishes list. */
export const WISHES_CACHE_NAME = 'wishes';
