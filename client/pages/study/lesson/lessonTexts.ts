/** The lesson room's own texts. */
export const LessonTexts = {
  roomLabel: 'Lição',
  stageRead: 'Ler',
  stageAnswer: 'Responder',
  stageResult: 'Resultado',
  stageTree: 'Árvore',
  header: (level: number, lessonNumber: number | null) =>
    `NÍVEL ${level}/10${lessonNumber !== null ? ` · LIÇÃO ${lessonNumber}` : ''}`,

  zoomOut: 'Diminuir o texto',
  zoomIn: 'Aumentar o texto',
  serifOn: 'Fonte sem serifa',
  serifOff: 'Fonte com serifa (leitura longa)',
  sepiaOn: 'Sem filtro sépia',
  sepiaOff: 'Sépia: menos luz azul, leitura à noite',
  immersiveOn: 'Sair da tela inteira (Esc)',
  immersiveOff: 'Tela inteira: leitura imersiva',
  stuckHint: 'Travou num trecho? Selecione o texto: o Assistente explica exatamente aquilo.',
  levelChip: (level: number, label: string) => `NÍVEL ${level} · ${label.toUpperCase()}`,
  fromSources: (n: number) => ` · gerada das suas ${n} fontes`,
  seeCorrection: 'Ver a correção',
  goToQuestions: (n: number) => `Ir para as ${n} questões`,
  conceptsAtPlay: 'CONCEITOS EM JOGO',
  tree: 'árvore',
  lessonDoubts: 'SUAS DÚVIDAS NESTA LIÇÃO',
  trackSources: 'FONTES DA TRILHA',

  questionSegment: (n: number) => `Questão ${n}`,
  questionOf: (i: number, n: number) => `QUESTÃO ${i} DE ${n}`,
  draftSaved: (answered: number, n: number) => `rascunho salvo · ${answered}/${n}`,
  removedQuestion: 'Questão removida após revisão. Ela não conta como erro. Continue com as demais.',
  rereadLesson: 'Reler a lição',
  previous: 'Anterior',
  next: 'Próxima',
  submitting: 'tevra avalia…',
  submit: 'Corrigir respostas',
  answerAll: (answered: number, valid: number) => `Responda todas (${answered}/${valid})`,
  footer: (valid: number) =>
    `Confira o gabarito e as explicações depois de enviar suas respostas. Questões válidas: ${valid}.`,
  submitFailed: 'Falha ao enviar as respostas.',

  levelSame: (after: number, label: string) => `Nível ${after}/10: ${label}.`,
  levelMoved: (before: number, after: number, label: string) => `Nível ${before} → ${after}/10: ${label}.`,
  levelUpTail: ' A próxima lição será mais dura.',
  holdTail: ' 80% sobe o nível.',
  levelDownTail: ' A próxima lição volta um degrau para firmar o que sustenta este.',
  pointsChip: (n: number) => `+${n} pontos`,
  intChip: '+1 INT',
  systemLevelChip: (n: number) => `Nível ${n} do Sistema`,
  cardChip: 'Card do dia concluído no Trello',
  studyTimeChip: (time: string) => `${time} de estudo`,
  percentRight: (p: number) => `${p}% de acerto`,
  learned: 'O QUE tevra APRENDEU SOBRE VOCÊ',
  seeInTree: 'Ver na árvore de conhecimento',
  nextStep: 'PRÓXIMO PASSO',
  waiting: (n: number) => `Já há ${n} lição(ões) desta trilha gerada(s) esperando.`,
  openNext: 'Abrir a próxima lição',
  tomorrowUp: (level: number) => `Amanhã às 7h: nova lição no nível ${level}.`,
  tomorrowOther: (level: number) => `Amanhã às 7h: nova lição no nível ${level}, com outros exemplos.`,
  generateNow: 'Gerar próxima agora',
  generating: 'tevra prepara a lição…',
  backToToday: 'Voltar para Hoje',
  correction: 'CORREÇÃO',
  markedRight: (option: string) => `Você marcou ${option}.`,
  markedWrong: (option: string, key: string) => `Você marcou ${option} · gabarito: ${key}`,
  keyIsWrong: 'o gabarito está errado',
  disputedNote: 'questão anulada: fora da conta',
  nextFailed: 'Falha ao carregar a próxima lição.',

  disputePlaceholder: 'Por que o gabarito está errado? (opcional)',
  disputeSend: 'Anular questão',
  disputeSending: 'anulando…',
  disputeCancel: 'cancelar',
  disputeNote: 'Ela sai do denominador e o nível é recalculado: não vira acerto.',
  disputeMoved: (correct: number, total: number, level: number) =>
    `Questão anulada. Placar refeito: ${correct}/${total}: nível ${level}/10.`,
  disputeExtra: (points: number) => ` +${points} pontos de acerto.`,
  disputeKept: (correct: number, total: number) =>
    `Questão anulada e placar refeito (${correct}/${total}). O nível não voltou atrás porque outra lição já correu depois desta.`,
  disputeFailed: 'Falha ao contestar.',

} as const;

export interface OutcomeView {
  kicker: string;
  title: string;
  /** A style token of the theme. */
  tone: string;
}

export const OUTCOME_VIEWS: Readonly<Record<string, OutcomeView>> = {
  LEVEL_UP: { kicker: '[ NÍVEL ACIMA ]', title: 'A régua subiu.', tone: '--ok' },
  HOLD: { kicker: '[ NÍVEL MANTIDO ]', title: 'Consolide antes de subir.', tone: '--warn' },
  HOLD_CAP: { kicker: '[ NO LIMITE DA ESCALA ]', title: 'No teto da régua.', tone: '--gold' },
  LEVEL_DOWN: { kicker: '[ tevra RECUA ]', title: 'Reconstruindo a base.', tone: '--bad' },
};
