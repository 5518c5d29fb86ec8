/** The renderer's own pt-BR texts. */
export const A2UI_TEXTS = {
  cardListTitle: 'Cards',
  overdueBadge: (count: number) => `${count} vencidos`,
  taskCount: (count: number) => `${count} tarefas`,
  openBoard: 'Abrir Tarefas',
  overdue: 'venceu',
  due: 'vence',
  agoOverdue: 'há ',
  agoAhead: 'em ',
  days: (days: number) => `${days} dias`,
  oneDay: '1 dia',
  points: (amount: number) => `${amount >= 0 ? '+' : ''}${amount} pontos`,
  quiz: 'Quiz',
  quizCorrect: (correct: number) => ` · ${correct} corretas`,
  flashcards: (count: number) => `Flashcards (${count}): clique para virar`,
  front: 'pergunta',
  back: 'resposta',
} as const;

/** The board's place in the hub, where a card list's button leads. */
